#pragma once

// Shared fixture of the city scene tests: a controller with a hero and a tip layer, a root
// event whose queue the scene fills, and a hand-driven queue: lines are taken one by one
// (their handler runs once the line is off the queue, as at the next tap) up to a choice,
// which is answered as a press.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogTestSupport.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "skills/Skill.h"
#include "story/PlotEvent.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "world/CityItem.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game::test {

class CityScenePlay : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    Utils::ResetSharedRandom(7);
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
    SectMgr::GetInstanceSect().ResetSects();
    TaskDefs::GetTaskDefs().EnsureTaskList();
    root = std::make_shared<PlotEvent>(ctl, nullptr);
    ctl->playerData->hero->isPlayerUnit = true;
  }

  // A city scene of the kind at a city of no table row, of the level.
  template <class SceneKind>
  std::shared_ptr<SceneKind> MakeCityScene(int level) {
    auto scene = std::make_shared<SceneKind>(ctl, nullptr, root);
    scene->cityInfo = CtyInfo::Construct("无名镇");
    scene->cityInfo->level = level;
    return scene;
  }

  // The hero's stat arts: only the named one, or none for an empty name.
  void SetOnlyStatArt(std::string_view name) {
    UnitData& hero = Hero();
    hero.allSxfSkills.clear();
    if (name.empty()) return;
    auto art = std::make_shared<Skill>();
    art->Configure(std::string(name), 1, 1, 0, 10);
    hero.allSxfSkills.push_back(art);
  }

  // The rank points after a gain from these (a gain is worth less as the rank rises).
  static int RankAfter(int points, int gain) {
    PlayerData twin;
    twin.rankPoints = points;
    twin.AddRankPoints(gain);
    return twin.rankPoints;
  }

  UnitData& Hero() { return *ctl->playerData->hero; }

  // A city node named by its label child, at a level.
  CityItem* AddCity(std::string_view name, int level) {
    engine::Object* node = engine::Object::Create("node_" + std::string(name));
    node->CreateChild(std::string(MapNodeBase::kNameLabel))->AddComponent<engine::Text>()->text = std::string(name);
    CityItem* city = node->AddComponent<CityItem>();
    city->ctyInfo = CtyInfo::Construct(std::string(name));
    city->ctyInfo->level = level;
    return city;
  }

  // The texts of the lines taken before the next choice (or the end of the queue).
  std::vector<std::string> Lines() {
    std::vector<std::string> texts;
    while (auto step = root->GetFirstStep()) {
      auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step);
      if (!line) break;
      texts.push_back(line->text);
      root->PopStep();
      if (line->onClick) line->onClick();
    }
    return texts;
  }
  // The options of the choice at the head (after the lines before it).
  std::vector<std::string> Options() {
    Lines();
    auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(root->GetFirstStep());
    return choice ? choice->options : std::vector<std::string>{};
  }
  // Presses an option of the next choice; the choice leaves the queue after its handler.
  void Choose(int index) {
    Lines();
    auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(root->GetFirstStep());
    ASSERT_TRUE(choice) << "no choice at the head";
    choice->onChoice(index, {});
    if (root->GetFirstStep() == choice) root->PopStep();
  }

  std::vector<std::shared_ptr<BtlInfo>> Battles() const {
    std::vector<std::shared_ptr<BtlInfo>> out;
    for (const auto& p : posts)
      if (p.type == MsgCenter::Type::City_GetTo) out.push_back(*PayloadAs<std::shared_ptr<BtlInfo>>(p.payload));
    return out;
  }
  static int CountIn(const std::vector<std::string>& pool, std::string_view entry) {
    return static_cast<int>(std::count(pool.begin(), pool.end(), std::string(entry)));
  }
  static int TaskProgress(std::string_view key) {
    auto row = TaskDefs::GetTaskDefs().FindRow(key);
    return row ? row->progress : -1;
  }
  std::string TipText() const { return tip->ContentText(); }

  std::shared_ptr<PlotEvent> root;
};

}  // namespace game::test
