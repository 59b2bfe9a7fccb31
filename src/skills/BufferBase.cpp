/*
 * Runs the life of one status effect on a unit: applying it, counting it down at each tick,
 * showing its icon and clearing it. Apply or SetDuration starts it and calls OnApplied when it was
 * not running before. Tick then either counts down duration or, when schedule has entries, lets
 * stacks leave step by step. Both ways end in Clear, after which the same object can be applied
 * again.
 */
#include "skills/BufferBase.h"

#include "core/ResCache.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/UnitData.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "skills/SkillOwner.h"
#include "skills/TJSkill.h"

namespace game {

BufferBase::BufferBase() = default;
BufferBase::~BufferBase() = default;

void BufferBase::SetUnit(SkillOwner* u) { unit = u; }

bool BufferBase::IsExpired() const { return duration <= 0 && schedule.empty() && stacks < 1; }

void BufferBase::Tick() {
  if (duration < 1) return;
  OnTick();
  if (schedule.empty()) {
    --duration;
    if (duration == 0) Clear();
    return;
  }
  // Example with stacks 5 and schedule {1:3, 2:2}: this tick takes 3 off and moves the 2 to key 1;
  // the next takes 2 off, finds nothing left and clears. Duration is not counted down on this
  // path.
  if (auto it = schedule.find(1); it != schedule.end() && it->second > 0) {
    const int leaving = it->second;
    stacks -= leaving;
    ApplyTableValue(leaving);
    schedule[1] = 0;
  }
  // Ascending order moves an amount one step per tick: key 2 is emptied into key 1 before key 3
  // moves into it.
  for (int key = 2; key <= 3; ++key) {
    auto it = schedule.find(key);
    if (it != schedule.end() && it->second > 0) {
      schedule[key - 1] = it->second;
      schedule[key] = 0;
    }
  }
  bool anyLeft = false;
  for (const auto& [key, value] : schedule) {
    if (value >= 1) anyLeft = true;
  }
  if (!anyLeft) {
    schedule.clear();
    Clear();
  } else {
    RefreshIcon();
  }
}

void BufferBase::Clear() {
  duration = 0;
  cappedRate = 0.0f;
  stacks = 0;
  rate = 0.0f;
  schedule.clear();
  // Both references are dropped after this, so a later RefreshIcon finds no label and does
  // nothing.
  if (engine::Object* icon = iconObject.Get()) engine::Object::Destroy(icon);
  iconObject = nullptr;
  iconLabel = nullptr;
}

void BufferBase::CreateIcon(const std::string& text) {
  // Stored even when no icon can be made; RefreshIcon puts it before the stack count.
  label = text;
  SkillOwner* u = unit.Get();
  if (u == nullptr) return;
  engine::Object* icon = ResCache::GetInstanceRes().MakeFromTemplate(kIconTemplate, u->GetBufferPanel());
  if (icon == nullptr) return;
  icon->SetLocalScale(1.0f);
  iconObject = icon;
  if (auto* t = icon->GetComponentInChildren<engine::Text>(true)) {
    iconLabel = t;
    t->text = text;
  }
  if (redIcon) {
    // Red on the 0..1 scale: the colour saturates.
    if (auto* img = icon->GetComponent<engine::Image>()) img->color = engine::Color{255.0f, 0.0f, 0.0f, 1.0f};
  }
}

void BufferBase::Apply(int amount, bool /*spread*/) {
  if (amount <= 0) return;
  if (TJSkill* art = BearerArt(TJEnum::SXF_CMXF)) {
    // A roll below the art's value drops the whole application, leaving running stacks and
    // duration untouched.
    if (Utils::RandomInt(0, 100) < art->EvalHook4()) return;
  }
  const int old = stacks;
  duration = 2;
  // Stacks are replaced, not added: 3 followed by 5 gives 5. OnApplied comes after, so an override
  // sees the new values.
  stacks = amount;
  if (old == 0) OnApplied();
  RefreshIcon();
}

void BufferBase::SetDuration(int turns) {
  const int old = duration;
  duration = turns;
  // Newness is judged by duration here, but by stacks in Apply.
  if (old == 0) OnApplied();
}

void BufferBase::RefreshIcon() {
  if (engine::Text* t = iconLabel.Get()) t->text = label + std::to_string(stacks);
}

UnitData* BufferBase::Record() const {
  SkillOwner* u = unit.Get();
  return u != nullptr ? u->GetUnitData() : nullptr;
}

float BufferBase::ResistFactor() const {
  UnitData* record = Record();
  if (record == nullptr) return 1.0f;
  // An fm of 250 gives 0.75; a unit without a record gets the full effect, 1.
  return 1.0f - static_cast<float>(record->GetBaoWu()->GetFm()) / 1000.0f;
}

TJSkill* BufferBase::BearerArt(TJEnum identity) const {
  SkillOwner* u = unit.Get();
  return u != nullptr ? u->GetTjSkill(identity) : nullptr;
}

bool BufferBase::BearerHasActive(BufferHandle::Type other) const {
  SkillOwner* u = unit.Get();
  return u != nullptr && u->HasActiveBuffer(other);
}

}  // namespace game
