#pragma once

// Shared fixture of the dialog tests: a fresh game with the dialog templates, a main
// controller on its scene object with a fresh player record, a tip layer, a recorder of
// sounds and one of posted messages.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/MsgCenter.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"

namespace game::test {

class DialogFixture : public ResetTest {
 protected:
  void SetUp() override {
    DialogTemplates::Register();
    canvas = engine::Object::Create("Canvas");
    ctl = canvas->CreateChild("GameCtl")->AddComponent<GameCtl>();
    ctl->playerData = std::make_shared<PlayerData>();
    ctl->playerData->gameCtl = ctl;
    auto hero = std::make_shared<UnitData>();
    hero->bag = std::make_shared<Bag>();
    ctl->playerData->hero = hero;
    tip = TipLayout::Build(canvas);
    ctl->tipLayout = tip;
    listener = MessageDelegate([this](MsgCenter::Type t, const std::any& p) { posts.push_back({t, p}); });
    MsgCenter::GetInstance().AddListener(listener);
    Step();
    GameSound::Install([this](const std::string& name) { sounds.push_back(name); });
  }

  void TearDown() override {
    MsgCenter::GetInstance().RemoveListener(listener);
    ResetTest::TearDown();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Engine::Get().Step(1.0 / 60);
  }

  int Count(MsgCenter::Type t) const {
    int n = 0;
    for (const auto& p : posts) n += p.type == t ? 1 : 0;
    return n;
  }
  // The bool payloads of the interception messages, in order.
  std::vector<bool> Interceptions() const {
    std::vector<bool> out;
    for (const auto& p : posts)
      if (p.type == MsgCenter::Type::Dialog_Interception) out.push_back(*PayloadAs<bool>(p.payload));
    return out;
  }
  int SoundCount(const std::string& name) const {
    int n = 0;
    for (const auto& s : sounds) n += s == name ? 1 : 0;
    return n;
  }
  PlayerData& Player() { return *ctl->playerData; }
  Bag& HeroBag() { return *ctl->playerData->hero->bag; }

  engine::Object* canvas = nullptr;
  GameCtl* ctl = nullptr;
  TipLayout* tip = nullptr;
  std::vector<Posted> posts;
  std::vector<std::string> sounds;
  MessageDelegate listener;
};

}  // namespace game::test
