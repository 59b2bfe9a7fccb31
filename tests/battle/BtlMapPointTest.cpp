/*
 * Runs a map point inside a started battle and checks what it does to the units, messages and
 * resources around it. Most tests call Start, fetch points by name, act on one through PlaceUnit,
 * SearchPoint, a click or SetPlace, and then read the result from the point, the unit and the
 * shared battle object. Some effects show at once, such as a unit's new place, while others, such
 * as the move button, need frames to run first. Messages that leave the battle are caught by a
 * PostRecorder and cleared between steps, so a count belongs to one action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "core/TipLayout.h"
#include "data/ItemData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "missions/FloorBattle.h"
#include "panels/XlLayout.h"
#include "story/Task.h"
#include "support/PostRecorder.h"
#include "world/CtyInfo.h"

namespace game::test {
namespace {

using MsgType = MsgCenter::Type;

class BtlMapPointTest : public BattleSceneTest {
 protected:
  // Starts the battle and lets it run before the test looks at a point. The default place 某地 is an
  // ordinary one; the tests that need buildings pass 洛阳城.
  void Start(BtlInfo::Type kind = BtlInfo::Type::Normal, const std::string& place = "某地") {
    battle->StartBattle(Info(kind, place));
    Frames();
  }
  // A missing button counts as hidden, so a test may ask before the button has been made.
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->GetObject()->ActiveSelf(); }
};

// The start of the name picks the terrain: shan_1 gets its guard, while xshan contains the same
// letters further in and gets nothing, just like ping_1.
TEST_F(BtlMapPointTest, TerrainComesFromThePointsName) {
  struct Row {
    const char* name;
    // Whole percents, which may be negative: a shan point guards by 20 and costs 20 of power.
    int guard, exposure, power, hit, dodge, crit, heal, loss;
  };
  const Row rows[] = {
      {"shan_1", 20, 0, -20, 0, 0, 0, 0, 0}, {"gao_1", 0, 20, 20, 0, 0, 0, 0, 0}, {"lin_1", 0, 0, 0, 20, 30, 0, 0, 0},
      {"cao_1", 0, 0, 0, 20, 30, 0, 0, 0},   {"ya_1", 0, 0, 0, 0, 0, 25, 0, 0},   {"qiao_1", 0, 0, 0, 0, 0, 25, 0, 0},
      {"quan_1", 0, 0, 0, 0, 0, 0, 5, 2},    {"ping_1", 0, 0, 0, 0, 0, 0, 0, 0},  {"xshan", 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    auto* p = engine::Object::Create(row.name)->AddComponent<BtlMapPoint>();
    // Applied twice because the values must be set, not added up: a shan point stays at guard 20
    // and does not reach 40.
    p->ApplyTerrain();
    p->ApplyTerrain();  // the same values again
    EXPECT_EQ(p->GetGuardPercent(), row.guard) << row.name;
    EXPECT_EQ(p->GetExposurePercent(), row.exposure) << row.name;
    EXPECT_EQ(p->GetPowerPercent(), row.power) << row.name;
    EXPECT_EQ(p->GetHitBonus(), row.hit) << row.name;
    EXPECT_EQ(p->GetDodgeBonus(), row.dodge) << row.name;
    EXPECT_EQ(p->GetCritBonus(), row.crit) << row.name;
    EXPECT_EQ(p->GetHealPercent(), row.heal) << row.name;
    EXPECT_EQ(p->GetLossPercent(), row.loss) << row.name;
    // The rates are the same percents as fractions, so -20 becomes -0.2. The exact comparison
    // holds because the expected side divides by 100.0f as well.
    EXPECT_EQ(p->GetGuardRate(), row.guard / 100.0f);
    EXPECT_EQ(p->GetPowerRate(), row.power / 100.0f);
    EXPECT_EQ(p->GetHealRate(), row.heal / 100.0f);
  }
}

// The second argument of PlaceUnit tells the two cases apart: false moves the unit, true only
// searches the point.
TEST_F(BtlMapPointTest, AMoveTakesTheUnitAcrossAndEndsItsTurnWhileASearchDoesNeither) {
  Start();
  BtlMapPoint* from = Point("ping_a");
  BtlMapPoint* to = Point("ping_b");
  BtlUnit* unit = Unit("u", from);
  // One action is left, so a move that spends it brings the unit down to 0.
  unit->hasRound = 1;
  to->PlaceUnit(unit, false);
  EXPECT_EQ(battle->foundObbs, 2);
  EXPECT_EQ(unit->place.Get(), to);
  // Both ends of the link change together: the old point lets go of the unit and the new one holds
  // it, so no two points claim the same unit.
  EXPECT_FALSE(from->HasUnit());
  EXPECT_EQ(to->standUnit.Get(), unit);
  EXPECT_EQ(unit->startPos, to->GetAnchorPosition());
  // The place has changed already while the flight is still under way; the flag drops only after
  // some frames.
  EXPECT_TRUE(unit->isFly);
  Frames(3);
  EXPECT_FALSE(unit->isFly);
  EXPECT_EQ(unit->hasRound, 0);  // the move took the last action

  // The action is given back, so a search that wrongly spent it would show as 0. The place and
  // foundObbs must keep the values the move left.
  unit->hasRound = 1;
  Point("ping_c")->PlaceUnit(unit, true);
  Frames(3);
  EXPECT_EQ(battle->foundObbs, 2);
  EXPECT_EQ(unit->place.Get(), to);
  EXPECT_EQ(unit->hasRound, 1);

  // A unit in flight refuses a further move, and the refused call must leave its place and
  // foundObbs alone.
  unit->isFly = true;
  Point("ping_c")->PlaceUnit(unit, false);
  EXPECT_EQ(unit->place.Get(), to);
  EXPECT_EQ(battle->foundObbs, 2);
}

TEST_F(BtlMapPointTest, TaskItemsAreFoundWhileATaskStillWantsThem) {
  Start();
  auto task = std::make_shared<Task>();
  task->isDefinition = false;
  // The key target is an item name and the number wanted, so this task asks for two 馒头.
  task->SetKeyTargets({"馒头|2"});
  player->tasks.push_back(task);
  BtlMapPoint* p = Point("ping_a");
  p->resItems.clear();  // a shown resource would be taken first
  p->AddTaskItem("馒头");
  p->AddTaskItem("馒头");
  BtlUnit* unit = Unit("u", p);
  // The first two searches each find one piece and report it. The third finds the task satisfied
  // and says nothing, though the point's list is still full.
  for (int i = 0; i < 3; ++i) {
    battle->btlUIHandle->battleMessage.clear();
    p->SearchPoint(unit, false);
    EXPECT_EQ(battle->btlUIHandle->battleMessage.empty(), i == 2) << i;
  }
  EXPECT_EQ(battle->btlUIHandle->battleMessage, "");
  EXPECT_TRUE(task->keyTargets->empty());
  EXPECT_TRUE(player->tasks.empty());  // all found: the task completed
  // Finding does not take entries off the point; what stops further finds is the task no longer
  // wanting them.
  EXPECT_EQ(p->taskItems.size(), 2u);
}

// The label handed to OnBuildingClick picks the message, so one point can stand in for all the
// shops. The shops and 藏经阁 send the battle's info, the exit sends the point, and an unknown label
// sends nothing.
TEST_F(BtlMapPointTest, BuildingsPostTheirMessagesWithTheBattle) {
  Start(BtlInfo::Type::Normal, "洛阳城");
  // The training screen is built hidden and hooked to the controller, so that its being shown at
  // the end can only come from the answered question.
  auto* training = canvas->CreateChild("xlLayout")->AddComponent<XlLayout>();
  training->GetObject()->SetActive(false);
  training->gameCtlN = ctl;
  ctl->xlLayout = training;
  ctl->tipLayout = TipLayout::Build(canvas);
  PostRecorder posts;
  struct Row {
    const char* label;
    MsgType type;
  };
  const Row rows[] = {{"兵器铺", MsgType::Shop_WQ_Open},  {"铁匠铺", MsgType::Shop_JS_Open},
                      {"杂货铺", MsgType::Shop_ZZ_Open},  {"药铺", MsgType::Shop_CY_Open},
                      {"石料铺", MsgType::Shop_Shi_Open}, {"珍宝阁", MsgType::Shop_Zyj_Open},
                      {"藏经阁", MsgType::CJG_Enter}};
  BtlMapPoint* p = Point("ping_weapon");
  for (const Row& row : rows) {
    posts.posts.clear();
    p->OnBuildingClick(row.label);
    ASSERT_EQ(posts.posts.size(), 1u) << row.label;
    EXPECT_EQ(posts.posts[0].type, row.type);
    // Comparing the shared pointers checks that the message carries the battle's own info object
    // and not an equal copy.
    EXPECT_EQ(*PayloadAs<std::shared_ptr<BtlInfo>>(posts.posts[0].payload), battle->mInfo);
  }
  posts.posts.clear();
  p->OnBuildingClick("出口");
  ASSERT_EQ(posts.posts.size(), 1u);
  // Here the payload is a raw BtlMapPoint pointer, so a receiver must read the exit's message with
  // another type than the shops' messages.
  EXPECT_EQ(*PayloadAs<BtlMapPoint*>(posts.posts[0].payload), p);
  posts.posts.clear();
  p->OnBuildingClick("无名");
  EXPECT_TRUE(posts.posts.empty());
  p->OnBuildingClick("练功房");
  // The training asks first; its second button starts it.
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  ctl->tipLayout->btnN->Click();
  EXPECT_TRUE(training->IsShown());
  // The exit point knows itself from its label.
  EXPECT_TRUE(Point("ping_east")->isChukou);
  // The click with the exit's label above has not turned the shop into an exit: the flag comes
  // from the point's own label.
  EXPECT_FALSE(p->isChukou);
}

// GongDa locks the shop but not the exit, so the hero can still use the way out during an assault.
TEST_F(BtlMapPointTest, TheHerosBuildingLightsUpUnlessAnAssaultLocksIt) {
  for (auto kind : {BtlInfo::Type::Normal, BtlInfo::Type::GongDa}) {
    Start(kind, "洛阳城");
    const bool usable = kind == BtlInfo::Type::Normal;
    BtlMapPoint* shop = Point("ping_weapon");
    // The hero is fielded without a point, so that the SetPlace call below is its first arrival
    // and does the lighting under test.
    BtlUnit* hero = FieldHero(nullptr);
    hero->SetPlace(shop);
    EXPECT_EQ(shop->buildingBtn->interactable, usable);
    // A usable building fades the point's image behind it; a locked one leaves the image opaque at
    // 1.
    EXPECT_EQ(shop->pointImage->color.a, usable ? BtlMapPoint::kFadedAlpha : 1.0f);
    // The building button and the fading follow SetPlace at once, but the move button is checked
    // only after a frame.
    Frames();
    EXPECT_EQ(Shown(shop->moveBtn), usable);

    BtlMapPoint* exit = Point("ping_east");
    // Moving on must undo the shop's state as well: its button goes dead and its image returns to
    // full alpha.
    hero->SetPlace(exit);
    EXPECT_TRUE(exit->buildingBtn->interactable);
    EXPECT_FALSE(shop->buildingBtn->interactable);
    EXPECT_EQ(shop->pointImage->color.a, 1.0f);
    // Ended here so that the next kind starts its own battle on the same fixture.
    battle->EndBattle();
  }
}

TEST_F(BtlMapPointTest, TheMoveButtonFollowsTheHighlightUntilTheHeroFightsByItself) {
  Start();
  BtlUnit* hero = FieldHero(Point("ping_a"));
  BtlMapPoint* target = Point("ping_b");
  // Lit by hand here; ShowAttackTargets is what lights the free points when a weapon is chosen.
  target->isHightLight = true;
  Frames();
  EXPECT_TRUE(Shown(target->moveBtn));
  target->moveBtn->Click();
  EXPECT_EQ(hero->place.Get(), target);
  Frames();
  EXPECT_FALSE(Shown(target->moveBtn));

  BtlMapPoint* other = Point("ping_c");
  battle->btlUIHandle->StartAutoBattle();
  other->isHightLight = true;
  Frames();
  EXPECT_FALSE(Shown(other->moveBtn));
  // Calling the handler directly goes past the hidden button, so the handler itself has to refuse
  // while automatic play is on.
  other->OnMoveButtonClick();
  EXPECT_EQ(hero->place.Get(), target);
}

// An ordinary place's stock of resources lies on its points (none on the way in or the
// exit, four at most on one); markers show at a turn start, and an arrival on a shown one
// takes the last resource for the player's bag: the battle's and the place's counts drop.
// An enemy that passes leaves it lying.
TEST_F(BtlMapPointTest, APlacesResourcesAreDealtShownAndTakenByThePlayersSide) {
  Start();
  ASSERT_TRUE(battle->ctyInfo);
  EXPECT_EQ(battle->syResCount, 15);
  size_t lying = 0;
  for (const auto& ref : battle->scenerys) {
    const BtlMapPoint* p = ref.Get();
    if (p->isLoginPoint || p->isChukou) {
      EXPECT_TRUE(p->resItems.empty()) << p->GetObject()->Name();
    }
    EXPECT_LE(p->resItems.size(), 4u);
    lying += p->resItems.size();
  }
  // The whole stock is dealt: the cap of four a point and the barred entry and exit leave nothing
  // over.
  EXPECT_EQ(lying, 15u);
  // Emptied first, so that the points counted below were all revealed by this one call.
  battle->plcShowRes.clear();
  battle->RevealResources();
  ASSERT_FALSE(battle->plcShowRes.empty());
  EXPECT_LE(battle->plcShowRes.size(), 4u);
  BtlMapPoint* p = battle->plcShowRes.front().Get();
  ASSERT_TRUE(p->IsMarkerActive());
  const size_t before = p->resItems.size();
  // The search takes from the back of the list, so this is the id that the message and the bag
  // must show afterwards.
  const std::string id = p->resItems.back()->id;
  const int cityBefore = battle->ctyInfo->GetCityResourceCount();

  BtlUnit* unit = FieldHero(nullptr);
  BtlUnit* enemy = Unit("enemy", nullptr);
  // The unit's group decides whether it may take the resource; a member of orgGroup leaves list
  // and marker as they were.
  enemy->mGroup = battle->orgGroup.get();
  p->SearchPoint(enemy, false);
  EXPECT_EQ(p->resItems.size(), before);

  p->SearchPoint(unit, false);
  EXPECT_EQ(p->resItems.size(), before - 1);
  // The marker goes out after one take, even if more resources still lie on the point.
  EXPECT_FALSE(p->IsMarkerActive());
  EXPECT_EQ(battle->syResCount, 14);
  EXPECT_EQ(battle->ctyInfo->GetCityResourceCount(), cityBefore - 1);
  EXPECT_EQ(battle->btlUIHandle->battleMessage, std::string(BtlMapPoint::kTakenPrefix) + id + " ×1");
  EXPECT_TRUE(hero->bag->FindItemAnyList(id, 1));
  for (const auto& ref : battle->plcShowRes) EXPECT_NE(ref.Get(), p);

  battle->EndBattle(BtlCtl::EndReport::None);
  // The place keeps the loss after the battle: 15 less the one taken.
  EXPECT_EQ(battle->ctyInfo->GetCityResourceCount(), 14);
}

// A floor's own resource names its effect on its marker, in the colour of a raise or a
// loss; only the hero takes it, and the floor's rules give it through MHJT_ZY.
TEST_F(BtlMapPointTest, AFloorsResourceIsTakenByTheHeroAloneAndGivesItsEffect) {
  Start(BtlInfo::Type::MHJT);
  BtlUnit* unit = FieldHero(Point("ping_a"));
  BtlMapPoint* p = Point("ping_b");
  // Cleared so that the floor's own resource is the only one, and therefore the one taken from the
  // back.
  p->resItems.clear();
  p->resItems.push_back(FloorBattle::MakeResource("秘境+攻击"));
  battle->plcDiscovers.emplace_back(p);
  p->ShowResource();
  ASSERT_TRUE(p->IsMarkerActive());
  const engine::Text* label = p->resMarker->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(label, nullptr);
  // The marker shows only the effect: from 秘境+攻击 the leading word and the sign are left out.
  EXPECT_EQ(label->text, "攻击");
  EXPECT_EQ(label->color.b, 1.0f);

  PostRecorder posts;
  p->SearchPoint(Unit("enemy", nullptr), false);
  EXPECT_EQ(posts.Count(MsgType::MHJT_ZY), 0);
  hero->atkPoints = 200;
  // Read after atkPoints is set, as the base for the raise. The tenth is a whole-number division,
  // so an attack of 205 would gain 20.
  const int atk = hero->GetStat1();
  // Kept before the search, which empties the point's list, because the same item must still be
  // passed on with the message.
  const std::shared_ptr<ItemData> item = p->resItems.back();
  p->SearchPoint(unit, false);
  EXPECT_EQ(posts.Count(MsgType::MHJT_ZY), 1);
  // The controller's routing hands the post to the battle.
  battle->OnCtlMessage(MsgType::MHJT_ZY, item);
  EXPECT_EQ(hero->GetStat1(), atk + atk / 10);
  EXPECT_EQ(battle->btlUIHandle->battleMessage, "服下虎骨丹，攻击提升一成。");
  EXPECT_TRUE(p->resItems.empty());
  for (const auto& ref : battle->plcDiscovers) EXPECT_NE(ref.Get(), p);
}

TEST_F(BtlMapPointTest, AFloorsResourcesRaiseHealCostAndCharge) {
  Start(BtlInfo::Type::MHJT);
  BtlUnit* unit = FieldHero(Point("ping_a"));
  hero->SetHp(400);
  ASSERT_TRUE(FloorBattle::ApplyResource(*FloorBattle::MakeResource("秘境+气血"), *unit));
  // Three tenths of 600 are 180, so 400 becomes 580. The loss that follows takes a tenth of the
  // current health, 58, and leaves 522.
  EXPECT_EQ(hero->GetCurrentHp(), 400 + 600 * 3 / 10);
  const int now = hero->GetCurrentHp();
  ASSERT_TRUE(FloorBattle::ApplyResource(*FloorBattle::MakeResource("秘境-气血"), *unit));
  EXPECT_EQ(hero->GetCurrentHp(), now - now / 10);
  PostRecorder posts;
  EXPECT_TRUE(FloorBattle::ApplyResource(*FloorBattle::MakeResource("秘境+怒气"), *unit));
  // The charge shows up as a posted message, so it is counted with the recorder and not read from
  // the hero.
  EXPECT_EQ(posts.Count(MsgType::Status_NuQi), 1);
  ItemData material;
  material.id = "战鼓";
  // An ordinary item is refused with false, which tells the caller that no floor effect was
  // applied.
  EXPECT_FALSE(FloorBattle::ApplyResource(material, *unit));
  EXPECT_EQ(FloorBattle::SignOf("秘境-气血"), FloorBattle::ResourceSign::Loss);
  EXPECT_EQ(FloorBattle::SignOf("秘境气血"), FloorBattle::ResourceSign::None);
  // An unknown effect gives a null pointer even with a correct sign, so a caller must check before
  // it dereferences the result.
  EXPECT_EQ(FloorBattle::MakeResource("秘境+飞行"), nullptr);
}

}  // namespace
}  // namespace game::test
