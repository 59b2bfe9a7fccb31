#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/MemoryPrefs.h"
#include "engine/Object.h"
#include "engine/Prefs.h"

namespace game {

// A running controller with a fresh player record and a tip layer.
class StoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
    ctl = std::make_unique<GameCtl>();
    ctl->tipLayout = TipLayout::Build(engine::Object::Create("Canvas"));
    data = std::make_shared<PlayerData>();
    ctl->playerData = data;
    data->gameCtl = ctl.get();
  }
  void TearDown() override {
    ctl.reset();
    engine::Engine::Get().Reset();
  }

  std::unique_ptr<GameCtl> ctl;
  std::shared_ptr<PlayerData> data;
};

}  // namespace game
