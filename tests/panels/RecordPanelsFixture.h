#pragma once

// Shared fixture of the task log, holdings, training, meridian and selection panel tests:
// the game scene loaded with a new run, its first tip closed, and short ways to the
// player record, the tip layer and the panels' children.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/GameCtlTestSupport.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/SkillBookItem.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace game::test {

class RecordPanelsFixture : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    ASSERT_TRUE(ctl->playerData);
    RunFor(0.2);  // the start's own save is done
    CloseTip();
  }

  PlayerData& Player() const { return *ctl->playerData; }
  TipLayout& Tips() const { return *ctl->tipLayout; }
  void CloseTip() const { ctl->tipLayout->Close(true); }
  // The shown tip's text, then the layer closed.
  std::string TakeTip() const {
    const std::string text = Tips().IsTipShowing() ? Tips().ContentText() : std::string();
    CloseTip();
    return text;
  }
  static std::string TextOf(engine::Object* row, std::string_view child) {
    engine::Object* o = row != nullptr ? row->Find(child) : nullptr;
    auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->text : std::string("<none>");
  }
  static engine::Button* ButtonOf(engine::Object* row, std::string_view child) {
    engine::Object* o = row != nullptr ? row->Find(child) : nullptr;
    return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
  }

  // How many of the id the hero's bag holds, over all its lists.
  int Held(const std::string& id) const {
    const auto bag = ctl->GetHeroBag();
    if (!bag) return 0;
    int n = 0;
    for (const ItemList* list : {&bag->carriedItems, &bag->spareItems, &bag->consumables, &bag->otherItems})
      for (const auto& item : *list)
        if (item && item->id == id) n += item->GetStoredInt2();
    for (const auto& book : bag->skillBooks)
      if (book && book->id == id) n += book->GetStoredInt2();
    return n;
  }

  GameCtl* ctl = nullptr;
};

}  // namespace game::test
