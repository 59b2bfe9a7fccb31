#pragma once

// Shared fixture of the panel tests: the game scene loaded with a fresh run (its screens
// built as the front-end shows them), the hero with an empty bag and no skills, and
// helpers to answer the tip layer and read what the rows show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BtlCtl.h"
#include "core/GameCtlTestSupport.h"
#include "core/HdslLayout.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"

namespace game::test {

// ---- What rows show ----
inline std::string TextOf(engine::Object* root, std::string_view child) {
  engine::Object* o = root != nullptr ? root->Find(child) : nullptr;
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}
inline engine::Button* ButtonOf(engine::Object* root, std::string_view child) {
  engine::Object* o = root != nullptr ? root->Find(child) : nullptr;
  return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}
// The rows a container shows, in order.
inline std::vector<engine::Object*> ShownRows(engine::Object* container) {
  std::vector<engine::Object*> rows;
  for (engine::Object* row : container->Children())
    if (row->ActiveSelf() && !row->IsPendingDestroy()) rows.push_back(row);
  return rows;
}

class PanelFixture : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    // The start's own routines (the daily gift and its save) are done.
    RunFor(1.0);
    player = ctl->playerData.get();
    hero = ctl->GetPlayerUnit();
    bag = ctl->GetHeroBag();
    ASSERT_TRUE(player && hero && bag);
    for (ItemList* list : {&bag->carriedItems, &bag->spareItems, &bag->consumables, &bag->otherItems}) list->clear();
    bag->skillBooks.clear();
    bag->carriedChanged = bag->spareChanged = bag->consumablesChanged = bag->otherChanged = bag->skillBooksChanged =
        true;
    // No skills either: each test gives the hero the ones it needs.
    for (SkillList* list :
         {&hero->zsSkills, &hero->allZsSkills, &hero->sxfSkills, &hero->allSxfSkills, &hero->zySkills})
      list->clear();
    CloseTips();
  }

  // ---- The tip layer ----
  std::string Tips() const { return ctl->tipLayout->IsShowing() ? ctl->tipLayout->ContentText() : std::string(); }
  std::string Question() const {
    return ctl->tipLayout->IsSelectShowing() ? ctl->tipLayout->SelectText() : std::string();
  }
  void CloseTips() { ctl->tipLayout->Close(true); }
  void Yes() {
    ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
    ctl->tipLayout->btnY->Click();
  }
  // The quantity dialog's confirm with n chosen.
  void Sell(int n) {
    HdslLayout* dialog = ctl->hdslLayout.Get();
    ASSERT_TRUE(dialog->shown);
    dialog->slider->SetValueWithoutNotify(static_cast<float>(n));
    dialog->Refresh(static_cast<float>(n));
    dialog->Confirm();
  }

  // ---- Battles ----
  // The battle screen on (its object active), of the given kind.
  void BattleOn(BtlInfo::Type kind = BtlInfo::Type::Normal) {
    auto info = std::make_shared<BtlInfo>();
    info->kind = kind;
    ctl->btlCtl->mInfo = info;
    ctl->btlCtl->GetObject()->SetActive(true);
  }
  void BattleOff() { ctl->btlCtl->GetObject()->SetActive(false); }

  GameCtl* ctl = nullptr;
  PlayerData* player = nullptr;
  std::shared_ptr<UnitData> hero;
  std::shared_ptr<Bag> bag;
};

}  // namespace game::test
