/*
 * Spawns and animates single world-space texts that rise from an anchor object and fade. Jump
 * makes the object, fills it through Init and then compares its place with the number spawned
 * before it, which one static Ref shared by the class remembers. After that, Update moves and
 * fades each number by the frame time until its lifetime runs out. Die drops the shared Ref if it
 * still points at the dying number.
 */
#include "battle/FloatingNumber.h"

#include <algorithm>
#include <cmath>

#include "battle/JumpText.h"
#include "core/ResCache.h"
#include "core/StaticTuning.h"
#include "data/Truncate.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace game {

namespace {

// The shared previous number; a Ref so that a destroyed one reads as none.
engine::Ref<FloatingNumber>& PreviousRef() {
  static engine::Ref<FloatingNumber> previous;
  return previous;
}

}  // namespace

void FloatingNumber::BuildObject(engine::Object& root) {
  auto* text = root.AddComponent<engine::Text>();
  text->fontSize = JumpText::kTemplateFontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  root.AddComponent<FloatingNumber>()->num = text;
}

void FloatingNumber::RegisterTemplate() {
  engine::Resources::RegisterTemplate(std::string(ResCache::kTemplateFolder) + "/" + std::string(kTemplate),
                                      BuildObject);
}

FloatingNumber* FloatingNumber::Previous() { return PreviousRef().Get(); }

void FloatingNumber::ForgetPrevious() { PreviousRef() = nullptr; }

FloatingNumber* FloatingNumber::Jump(engine::Object* anchorObject, engine::Color colour, float size,
                                     const std::string& content) {
  if (anchorObject == nullptr) return nullptr;
  engine::Object* parent = anchorObject->Parent() != nullptr ? anchorObject->Parent() : anchorObject;
  engine::Object* obj = ResCache::GetInstanceRes().MakeFromTemplate(std::string(kTemplate), parent);
  if (obj == nullptr) {
    obj = engine::Object::Create(std::string(kTemplate), parent);
    BuildObject(*obj);
  }
  auto* number = obj->GetComponent<FloatingNumber>();
  engine::Text* text = obj->GetComponent<engine::Text>();
  // A template without either component is unusable here, so the new object is destroyed rather
  // than left in the scene.
  if (number == nullptr || text == nullptr) {
    engine::Object::Destroy(obj);
    return nullptr;
  }
  number->num = text;
  obj->SetLocalScale(1.0f);
  number->Init(anchorObject, colour, size, content);
  const float s = StaticTuning::uiScale;
  // Runs after Init because it needs the new number's position. Both distances must be small: at
  // scale 1, an older number at (100, 200) and a new one at (101, 205) are 1 and 5 apart, so the
  // older moves to y 230.
  if (FloatingNumber* previous = Previous(); previous != nullptr && previous != number) {
    const engine::Vec3 a = previous->GetObject()->Position();
    const engine::Vec3 b = obj->Position();
    if (std::fabs(a.x - b.x) < kNearX * s && std::fabs(a.y - b.y) < kNearY * s) {
      previous->GetObject()->SetPosition({a.x, a.y + kPushUp * s, a.z});
    }
  }
  PreviousRef() = number;
  return number;
}

void FloatingNumber::Init(engine::Object* anchorObject, engine::Color c, float size, const std::string& content) {
  anchor = anchorObject;
  const float s = StaticTuning::uiScale;
  offset = {0.0f, kLift * s, 0.0f};
  if (anchorObject != nullptr) {
    const engine::Vec3 at = anchorObject->Position();
    GetObject()->SetPosition({at.x + offset.x, at.y + offset.y, at.z + offset.z});
  }
  colour = c;
  if (engine::Text* t = num.Get()) {
    t->text = content;
    t->color = c;
    // Size is a factor on the template's 24: 1.5 gives 36 and, being at least 1.3, bold.
    t->fontSize = trunc::ToInt(static_cast<float>(JumpText::kTemplateFontSize) * size);
    t->bold = size >= JumpText::kBoldFrom;
  }
}

void FloatingNumber::InitPlain(engine::Object* anchorObject, const JumpColors& /*unused*/, const std::string& content) {
  anchor = anchorObject;
  if (anchorObject != nullptr) GetObject()->SetPosition(anchorObject->Position());
  if (engine::Text* t = num.Get()) t->text = content;
}

void FloatingNumber::Update() {
  const float dt = engine::Time::DeltaTime();
  lifetime -= dt;
  engine::Object* self = GetObject();
  const engine::Object* at = anchor.Get();
  const engine::Vec3 own = self->Position();
  // The x follows the anchor while it lives and then stays put; y builds on the number's own
  // height, so a push from Jump is kept.
  const float x = at != nullptr ? at->Position().x : own.x;
  self->SetPosition({x, own.y + kRiseSpeed * StaticTuning::uiScale * dt, 0.0f});
  // An alpha of 1 is used up after about one second, halfway through the lifetime.
  colour.a = std::max(0.0f, colour.a - kFadeSpeed * dt);
  if (engine::Text* t = num.Get()) t->color = colour;
  if (lifetime < 0.0f) Die();
}

void FloatingNumber::OnDisable() { Die(); }

void FloatingNumber::Die() {
  // An older number that dies must not clear the Ref of its successor.
  if (Previous() == this) PreviousRef() = nullptr;
  engine::Object::Destroy(GetObject());
}

}  // namespace game
