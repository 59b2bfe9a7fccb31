/*
 * Builds by hand what the story tests run on: a root object, the controller on it, a tip layout
 * under a child canvas, and a player record.
 */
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
#include "engine/Ref.h"
#include "support/GameReset.h"

namespace game {

// A running controller with a fresh player record and a tip layer.
class StoryFixture : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Object* root = engine::Object::Create("Game");
    ctl = root->AddComponent<GameCtl>();
    ctl->tipLayout = TipLayout::Build(root->CreateChild("Canvas"));
    data = std::make_shared<PlayerData>();
    ctl->playerData = data;
    // Linked both ways, so code that holds either one can reach the other.
    data->gameCtl = ctl;
  }

  GameCtl* ctl = nullptr;
  std::shared_ptr<PlayerData> data;
};

}  // namespace game
