/*
 * Floats short texts over a battle unit and keeps their stack in order. Jump and ShowJump both go
 * through Spawn, which makes the object, ties it to the unit, trims alive_ and lifts the older
 * texts. Each FloatingNumberB then moves itself in Update and reports back through sjTxt when it
 * dies, so that alive_ drops it. When the spawner itself destroys texts it clears sjTxt first, to
 * keep that report from changing alive_ in the middle of its work.
 */
#include "battle/JumpText.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
#include "core/ResCache.h"
#include "data/Truncate.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace game {

namespace {

void BuildTextObject(engine::Object& root) {
  auto* text = root.AddComponent<engine::Text>();
  text->fontSize = JumpText::kTemplateFontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  root.AddComponent<FloatingNumberB>()->num = text;
}

}  // namespace

// ---- FloatingNumberB ----

void FloatingNumberB::Update() {
  lifetime -= engine::Time::DeltaTime();
  engine::Object* anchor = anchor_.Get();
  // Without an anchor there is no position to follow, so the text dies before its time is up.
  if (anchor == nullptr || anchor->IsPendingDestroy()) {
    Die();
    return;
  }
  const float dt = engine::Time::DeltaTime();
  rise += kRiseSpeed * dt;
  const engine::Vec2 at = anchor->AnchoredPosition();
  // Worked out afresh from the anchor each frame, so the text follows a moving unit and a new
  // offsetY shows at the next update. After one second rise is 50 + 50 = 100, and an offset of 25
  // puts the text 125 above the anchor.
  GetObject()->SetAnchoredPosition({at.x, at.y + rise + offsetY});
  mCurrColor.a = std::max(0.0f, mCurrColor.a - kFadeSpeed * dt);
  if (engine::Text* t = num.Get()) t->color = mCurrColor;
  if (lifetime < 0.0f) {
    anchor_ = nullptr;
    Die();
  }
}

void FloatingNumberB::OnDisable() { Die(); }

void FloatingNumberB::Die() {
  if (JumpText* spawner = sjTxt.Get()) spawner->Forget(this);
  // Cleared so that a second Die does not call the spawner again.
  sjTxt = nullptr;
  engine::Object::Destroy(GetObject());
}

// ---- JumpText ----

JumpText* JumpText::CreateJumpText(BtlUnit* unit) {
  if (unit == nullptr || unit->GetObject() == nullptr) return nullptr;
  auto* spawner = unit->GetObject()->GetComponent<JumpText>();
  if (spawner == nullptr) spawner = unit->GetObject()->AddComponent<JumpText>();
  spawner->unit = unit;
  return spawner;
}

void JumpText::RegisterTemplate() {
  engine::Resources::RegisterTemplate(std::string(ResCache::kTemplateFolder) + "/" + std::string(kTemplate),
                                      BuildTextObject);
}

void JumpText::Jump(engine::Color color, float size, const std::string& text) { Spawn(color, size, text, false); }

void JumpText::ShowJump(engine::Color color, float size, const std::string& text) { Spawn(color, size, text, true); }

engine::Object* JumpText::Parent() {
  if (!parentLooked_) {
    // Set before the search and kept even if it finds nothing, so the jump layer is looked for
    // once per spawner.
    parentLooked_ = true;
    const BtlUnit* owner = unit.Get();
    const BtlCtl* ctl = owner != nullptr ? owner->btlCtl.Get() : nullptr;
    if (ctl != nullptr) parent_ = ctl->singleJumpLayout.Get();
  }
  if (engine::Object* p = parent_.Get()) return p;
  // No jump layer (a bare unit): the texts go beside the unit.
  engine::Object* self = GetObject();
  return self->Parent() != nullptr ? self->Parent() : self;
}

void JumpText::Spawn(engine::Color color, float size, const std::string& content, bool setLift) {
  if (!effectsOn) return;
  engine::Object* parent = Parent();
  engine::Object* obj = ResCache::GetInstanceRes().MakeFromTemplate(std::string(kTemplate), parent);
  if (obj == nullptr) {
    obj = engine::Object::Create(std::string(kTemplate), parent);
    BuildTextObject(*obj);
  }
  auto* number = obj->GetComponent<FloatingNumberB>();
  engine::Text* text = obj->GetComponent<engine::Text>();
  if (number != nullptr) number->num = text;
  if (number == nullptr || text == nullptr) {
    engine::Object::Destroy(obj);
    return;
  }
  const engine::Vec2 at = GetObject()->AnchoredPosition();
  obj->SetAnchoredPosition(at);
  text->text = content;
  text->color = color;
  text->fontSize = trunc::ToInt(static_cast<float>(kTemplateFontSize) * size);
  text->bold = size >= kBoldFrom;
  // Starts at no size, for the tween at the end to grow it.
  obj->SetLocalScale(engine::Vec3{0.0f, 0.0f, 0.0f});
  number->SetAnchor(GetObject());
  number->sjTxt = this;
  number->mCurrColor = text->color;
  // Room is made before the new text is added, so six in the list become five and then six again.
  while (alive_.size() >= kMaxAlive) {
    FloatingNumberB* oldest = alive_.front().Get();
    alive_.erase(alive_.begin());
    if (oldest != nullptr) {
      oldest->sjTxt = nullptr;
      engine::Object::Destroy(oldest->GetObject());
    }
  }
  // The new text is not in the list yet and keeps offset 0. Three Jump calls leave offsets of 50,
  // 25 and 0; a ShowJump next sets those three to 50 each.
  for (const auto& ref : alive_) {
    if (FloatingNumberB* older = ref.Get()) older->offsetY = setLift ? 50.0f : older->offsetY + 25.0f;
  }
  alive_.emplace_back(number);
  engine::Tween::ScaleTo(obj, engine::Vec3{kGrowScale, kGrowScale, 0.0f}, kGrowSeconds);
}

std::vector<std::string> JumpText::AliveTexts() const {
  std::vector<std::string> out;
  for (const auto& ref : alive_) {
    if (const FloatingNumberB* n = ref.Get(); n != nullptr && n->num) out.push_back(n->num->text);
  }
  return out;
}

FloatingNumberB* JumpText::Newest() const { return alive_.empty() ? nullptr : alive_.back().Get(); }

void JumpText::Forget(const FloatingNumberB* text) {
  // Refs whose text is already gone are swept out as well.
  std::erase_if(alive_, [text](const engine::Ref<FloatingNumberB>& r) { return !r || r.Get() == text; });
}

void JumpText::Clear() {
  for (const auto& ref : alive_) {
    if (FloatingNumberB* n = ref.Get()) {
      // With sjTxt left set, a dying text could call Forget and erase from alive_ while this loop
      // walks it.
      n->sjTxt = nullptr;
      engine::Object::Destroy(n->GetObject());
    }
  }
  alive_.clear();
}

}  // namespace game
