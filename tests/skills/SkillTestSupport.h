#pragma once

// Small fixtures shared by the skill tests.

#include <memory>
#include <string>
#include <vector>

#include "battle/MpEftItem.h"
#include "core/MsgCenter.h"
#include "data/BWItem.h"
#include "engine/Ref.h"
#include "skills/SkillOwner.h"

namespace game::test {

// A battle unit as far as a skill sees it.
class FakeOwner : public SkillOwner, public engine::RefTarget {
 public:
  // Held by a shared_ptr of its own that frees nothing, so a skill watches it as it
  // watches a unit's component; it reads gone when the fixture goes.
  FakeOwner() : self_(this, [](FakeOwner*) {}) {}
  FakeOwner(const FakeOwner&) = delete;
  FakeOwner& operator=(const FakeOwner&) = delete;

  std::string id = "u1";
  const MpEftItem* effect = nullptr;
  const BWItem* treasure = nullptr;

  const std::string& GetSkillOwnerId() const override { return id; }
  // The sect effect's cuts as a battle unit reads them from its battle's record.
  int GetSkillOwnerLevelCut(SkillClassType classType) const override {
    if (effect == nullptr || id == effect->favouredKey) return 0;
    if (classType == SkillClassType::ZS) return effect->zsLevelCut;
    return classType == SkillClassType::SXF ? effect->sxfLevelCut : 0;
  }
  float GetSkillOwnerChargeCut() const override {
    return effect == nullptr || id == effect->favouredKey ? 0.0f : effect->chargeCut;
  }
  const BWItem* GetSkillOwnerTreasure() const override { return treasure; }

 private:
  std::shared_ptr<FakeOwner> self_;
};

// Records every message posted while it lives.
class MessageLog {
 public:
  struct Entry {
    MsgCenter::Type type;
    std::any payload;
  };

  MessageLog()
      : listener_([this](MsgCenter::Type type, const std::any& payload) {
          entries.push_back({type, payload});
        }) {
    MsgCenter::GetInstance().AddListener(listener_);
  }
  ~MessageLog() { MsgCenter::GetInstance().RemoveListener(listener_); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  int Count(MsgCenter::Type type) const {
    int n = 0;
    for (const Entry& e : entries) n += e.type == type ? 1 : 0;
    return n;
  }

  std::vector<Entry> entries;

 private:
  MessageDelegate listener_;
};

}  // namespace game::test
