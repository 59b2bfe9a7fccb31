// The dynamic half of the routing check: in the real Game scene (and in the second mode's
// scene), each type the routing table marks as acted on is posted with a representative
// payload, and something a player sees or keeps must change against a control run without
// the post (play is seeded, the clock manual): the screen as the front-end draws it, soon
// after and once settled, or the save of the record. A type sent to a panel that ignores it, or to a panel
// outside the controller's fan-out, changes nothing; it stands in not-acted.txt with why.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/ScreenRenderer.h"
#include "battle/BtlMapPoint.h"
#include "core/DialogBox.h"
#include "core/GameCtlTestSupport.h"
#include "core/MsgRoutes.h"
#include "core/Utils.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "game/GameCtl2Scene.h"
#include "items/ItemDb.h"
#include "items/ShopStockTable.h"
#include "items/ShopType.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "missions/FloorBattle.h"
#include "panels/SkillLayout.h"
#include "skills/Skill.h"
#include "story/PlotEvent.h"
#include "wiring/WiringSupport.h"

namespace game::test {
namespace {

using routes::Mode;
using T = MsgCenter::Type;

// The payload each acted-on type carries in play, made on the loaded scene.
std::any PayloadFor(T type, GameCtl* ctl) {
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  std::shared_ptr<UnitData> hero = player != nullptr ? player->hero : nullptr;
  switch (type) {
    case T::Action_StartBattle:
      return BtlInfo::MakeBtlInfo(ctl, "洛阳", 1, BtlInfo::Type::Normal);
    case T::Action_PreBattle: {
      auto team = std::make_shared<Team>();
      return team;
    }
    case T::Battle_Exam:
    case T::Battle_Solo:
    case T::Battle_GRBeAtk:
      return std::vector<std::string>{"华山派"};
    case T::Skill_LvUp:
      return std::string("太祖长拳");
    case T::Wave_Baowei: {
      auto wave = std::make_shared<BaoweiWave>();
      wave->sectName = "星宿派";
      wave->countdown = 0;
      return wave;
    }
    case T::Shop_Open:
      return ShopStockTable::NodeStock(ShopType::Drug, 1).value_or(StockList{});
    case T::Battle_Leave:
      if (auto* point = engine::Object::FindObjectOfType<BtlMapPoint>()) return point;
      return {};
    case T::XW_Open:
    case T::Shop_WQ_Open:
    case T::Shop_JS_Open:
    case T::Shop_ZZ_Open:
    case T::Shop_CY_Open:
    case T::Shop_Shi_Open:
    case T::Shop_Zyj_Open:
    case T::CJG_Enter:
      return BtlInfo::MakeBtlInfo(ctl, "洛阳", 1, BtlInfo::Type::Normal);
    case T::CJG_Open:
      return StockList{ItemDb::Book(105), ItemDb::Book(107)};
    case T::Skill_Open:
      return SkillLayout::MakeOpenTable(hero, SkillClassType::ZS, 1);
    case T::Song_Open:
    case T::UnitInfo_Open:
    case T::UnitInfo_Refresh:
      return hero;
    case T::OtherUnitInfo_Open:
    case T::UnitInfo_Open_Look:
      return hero ? hero : std::make_shared<UnitData>();
    case T::City_GetTo:
      return 3;
    case T::MHJT_ZY:
      return std::shared_ptr<ItemData>(FloorBattle::MakeResource("秘境+攻击"));
    case T::JLSong_Open:
    case T::Map_Change:
    case T::MHJT_XT:
      return 1;
    case T::Status_Gold:
    case T::Status_Food:
    case T::Status_Score:
    case T::Status_SED:
      return std::string("123");
    default:
      return {};
  }
}

// Types that act on a battle in progress: posted while one is shown.
bool InBattle(T type) {
  switch (type) {
    case T::Battle_Exam:
    case T::Battle_Solo:
    case T::Battle_Leave:
    case T::Battle_GRBeAtk:
    case T::Skill_LvUp:
    case T::Unit_LvUp:
    case T::Skill_Change:
    case T::Status_XDZ:
    case T::Status_NuQi:
    case T::Status_All:
    case T::Round_End:
    case T::MHJT_Res:
    case T::MHJT_ZY:
      return true;
    default:
      return false;
  }
}

// A refresh acts on a screen that is open: the type that opens it, posted in both runs.
std::optional<T> Opener(T type) {
  switch (type) {
    case T::UnitInfo_Refresh:
      return T::UnitInfo_Open;
    case T::Zs_Update:
      return T::Zs_Open;
    default:
      return std::nullopt;
  }
}

struct Case {
  T type;
  bool second;
  std::string name;
};

std::vector<Case> Cases() {
  const auto names = wiring::MessageTypeNames();
  std::vector<Case> cases;
  for (const routes::Route& r : routes::kRoutes) {
    const std::string name = names[static_cast<size_t>(r.type)];
    if (r.mode == Mode::Main || r.mode == Mode::Both) cases.push_back({r.type, false, name});
    if (r.mode == Mode::Second || r.mode == Mode::Both) cases.push_back({r.type, true, name});
  }
  return cases;
}

std::string ListName(const Case& c) { return c.name + (c.second ? "@second" : "@main"); }

class DeliveryFixture : public GameCtlFixture {
 protected:
  // What a player sees and keeps: the screen as drawn and the record's save text.
  static std::string Snapshot() {
    std::string s = app::ScreenRenderer::Render().text;
    if (GameCtl* ctl = GameCtl::instance.Get(); ctl != nullptr && ctl->playerData)
      s += Utils::ToJson(ctl->playerData->ToSaveHashtable());
    return s;
  }
  static void Settle() {
    for (int i = 0; i < 90; ++i) Frame();
  }

  // One run from a fresh process: the scene of the mode loaded (the main one logged in), a
  // battle shown for the types that act on one, then the type posted or not, and what the
  // player sees and keeps afterwards. Play is seeded and the clock manual, so a run without
  // the post is the control of a run with it.
  std::string Run(const Case& c, bool post) {
    session.reset();
    ResetAll();
    engine::Device::Get().UseManualClock(kServerTime * 1000);
    session = MakeHeldSession();
    session->userId = "uid-42";
    session->time = kServerTime;
    LogIn();
    GameCtl* ctl = nullptr;
    if (c.second) {
      RegisterGameScenes();
      engine::SceneManager::LoadScene(std::string(kSecondSceneName));
      Frame();
      Frame();
    } else {
      engine::Prefs::Get().SetString(std::string(GameCtl::kUsSetting), "tester");
      ctl = LoadGame();
      if (ctl == nullptr) return "no game scene";
    }
    Settle();
    if (InBattle(c.type) && ctl != nullptr) {
      // A city battle as the story starts one: the hero and followers against two assassins.
      auto event = ctl->chapterView ? std::dynamic_pointer_cast<PlotEvent>(ctl->chapterView->PlayedEvent()) : nullptr;
      if (!event) return "no battle shows";
      event->StartCityBattle(2, {"tpl_刺客_dizi"});
      Settle();
      if (!ctl->btlCtl || !ctl->btlCtl->GetObject()->ActiveInHierarchy()) return "no battle shows";
    }
    if (auto opener = Opener(c.type)) {
      MsgCenter::GetInstance().Post(*opener, PayloadFor(*opener, ctl));
      Settle();
    }
    if (post) MsgCenter::GetInstance().Post(c.type, PayloadFor(c.type, ctl));
    // Seen twice: a floating text is gone a second later, a tween has ended.
    for (int i = 0; i < 3; ++i) Frame();
    const std::string soon = Snapshot();
    Settle();
    return soon + Snapshot();
  }
};

class MessageDeliveryTest : public DeliveryFixture, public testing::WithParamInterface<Case> {};
using MessageDeliveryTwinTest = DeliveryFixture;

TEST_P(MessageDeliveryTest, ARoutedReceiverActs) {
  const Case c = GetParam();
  const std::string control = Run(c, false);
  ASSERT_NE(control, "no battle shows") << c.name;
  ASSERT_NE(control, "no game scene") << c.name;
  ASSERT_GT(control.size(), 200u) << c.name << ": " << control;
  const std::string posted = Run(c, true);
  const bool acted = posted != control;
  const auto listed = wiring::ReadList("not-acted.txt");
  const std::string name = ListName(c);
  if (listed.contains(name)) {
    EXPECT_FALSE(acted) << name << " now changes what the player sees: remove this line from "
                        << "tests/wiring/exceptions/not-acted.txt:" << listed.at(name).line;
  } else {
    EXPECT_TRUE(acted) << name << ": posted in the " << (c.second ? "second mode" : "main mode")
                       << ", no routed receiver acted (nothing on screen or in the save changed); wire it, or "
                       << "add a line \"" << name << " <why>\" to tests/wiring/exceptions/not-acted.txt";
  }
}

// The control is sound: two runs without the post see and keep the same.
TEST_F(MessageDeliveryTwinTest, TwoRunsWithoutThePostAgree) {
  for (const Case& c : {Case{T::Round_End, false, "Round_End"}, Case{T::Pack_Open, false, "Pack_Open"},
                        Case{T::Pack_Open, true, "Pack_Open"}}) {
    const std::string first = Run(c, false);
    EXPECT_GT(first.size(), 200u) << first;
    EXPECT_EQ(first, Run(c, false)) << ListName(c);
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, MessageDeliveryTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& i) {
                           return i.param.name + (i.param.second ? "_second" : "_main");
                         });

// Every line of not-acted.txt names a routed type of its mode.
TEST(MessageDeliveryListTest, EveryListedTypeIsARoutedTypeOfItsMode) {
  std::set<std::string> routed;
  for (const Case& c : Cases()) routed.insert(ListName(c));
  std::vector<std::string> problems;
  for (const auto& [name, entry] : wiring::ReadList("not-acted.txt", &problems))
    if (!routed.contains(name))
      problems.push_back(name +
                         " is not a routed type of that mode: remove this line from "
                         "tests/wiring/exceptions/not-acted.txt:" +
                         std::to_string(entry.line));
  EXPECT_TRUE(problems.empty()) << wiring::Join(problems);
}

}  // namespace
}  // namespace game::test
