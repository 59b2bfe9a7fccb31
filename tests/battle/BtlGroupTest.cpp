/*
 * Exercises one side of a battle from its reserve to its removal: fielding units up to a cap,
 * choosing their point, template and treasure, finding targets, and sweeping out the dead. Tests
 * start a battle through the fixture, pick a side from allGroup and either let it draw keys from
 * its reserve or hand it a finished record. Index 1 is the hero's own side, and 2 and 3 are enemy
 * sides. Later tests also cover holding a post, ordering moves and opening the unit panel by a
 * tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "data/BWItem.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "items/BWItemFactory.h"
#include "items/CultivationTable.h"
#include "missions/ChallengeKindRows.h"
#include "missions/MissionTplBase.h"
#include "panels/UnitInfoView.h"
#include "skills/Skill.h"
#include "world/CtyInfo.h"
#include "world/HeroRecord.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using Keys = BtlInfo::KeyList;

class BtlGroupTest : public BattleSceneTest {
 protected:
  // A battle at the default place with an enemy group of n generic members.
  void Start(int enemies, BtlInfo::ChildType child = BtlInfo::ChildType::None) {
    auto info = Info();
    info->childKind = child;
    // Two enemy groups and the occupants each get their own n keys. With n = 0 these reserves are
    // empty, while the hero's side still has the hero to field.
    info->AddEnemyGroup(Keys(static_cast<size_t>(enemies), BtlInfo::GenericKey("某地")));
    info->AddEnemyGroup(Keys(static_cast<size_t>(enemies), BtlInfo::GenericKey("某地")));
    info->AddOccupants(Keys(static_cast<size_t>(enemies), BtlInfo::GenericKey("某地")));
    battle->StartBattle(info);
  }
  // Fields units until the side refuses one, so the result is either the cap or, without the
  // limit, the size of the reserve.
  static int FieldAll(BtlGroup& side, bool limit) {
    int fielded = 0;
    while (side.TrySpawnFromReserve(false, limit, nullptr)) ++fielded;
    return fielded;
  }
};

TEST_F(BtlGroupTest, FieldingStopsAtTheSidesCap) {
  struct Row {
    int side;  // index in allGroup
    BtlInfo::ChildType child;
    bool numbered;
    int fielded;
  };
  // Each reserve holds five keys, so a lower count comes from the cap and not from running out.
  // The child kind TZMP raises side 2 from 3 to 4 but leaves side 3 at 3, and a numbered side
  // ignores its cap and fields all 5.
  const Row rows[] = {
      {2, BtlInfo::ChildType::None, false, 3}, {0, BtlInfo::ChildType::None, false, 4},
      {2, BtlInfo::ChildType::TZMP, false, 4}, {3, BtlInfo::ChildType::TZMP, false, 3},
      {2, BtlInfo::ChildType::None, true, 5},
  };
  for (const Row& row : rows) {
    Start(5, row.child);
    BtlGroup& side = *battle->allGroup[static_cast<size_t>(row.side)];
    side.numbered = row.numbered;
    EXPECT_EQ(FieldAll(side, true), row.fielded) << row.side;
    EXPECT_EQ(side.reserve->size(), static_cast<size_t>(5 - row.fielded));
    if (row.numbered) {
      // A numbered side appends a running number to its tag, so the fifth unit ends in _5. On
      // other sides the units share the bare tag as their id, which is how allies are recognised.
      EXPECT_EQ(side.units.back()->id, side.tag + "_5");
    } else {
      EXPECT_EQ(side.units.back()->id, side.tag);
    }
    battle->EndBattle();
  }
  // Without the limit a side fields its whole reserve.
  Start(5);
  EXPECT_EQ(FieldAll(*battle->allGroup[2], false), 5);
}

TEST_F(BtlGroupTest, AFieldedUnitIsSetUpOnItsPointAndADropBlocksUntilItLands) {
  // The drop has to take several frames for the waiting list to be observed, so animation is on
  // and time runs at normal scale.
  BtlCtl::animationOn = true;
  engine::Time::SetScale(1.0f);
  Start(2);
  BtlGroup& own = *battle->allGroup[1];
  ASSERT_TRUE(own.TrySpawnFromReserve(false, true, nullptr));
  BtlUnit* hero = own.units[0].Get();
  EXPECT_EQ(hero->GetUnitRecord(), this->hero);
  EXPECT_EQ(hero->place.Get(), battle->FindEntryPoint());
  EXPECT_EQ(battle->btlUIHandle->scrolledTo.Get(), hero->place.Get());
  EXPECT_FALSE(hero->isCom);
  EXPECT_TRUE(battle->preUnits.empty());

  BtlGroup& enemies = *battle->allGroup[2];
  ASSERT_TRUE(enemies.TrySpawnFromReserve(true, true, nullptr));
  BtlUnit* enemy = enemies.units[0].Get();
  EXPECT_TRUE(enemy->isCom);
  EXPECT_NE(enemy->id, hero->id);
  // A dropping unit is listed in preUnits, yet it already occupies its point and has its AI. The
  // hero above was fielded without a drop and never entered that list.
  ASSERT_EQ(battle->preUnits.size(), 1u);
  EXPECT_EQ(enemy->place->standUnit.Get(), enemy);
  EXPECT_TRUE(enemy->btlAI);
  // The drop must outlast 20 frames and end within the 30 that follow. Stepping one frame at a
  // time stops the test on the landing frame, when the position still equals startPos.
  Frames(20);
  EXPECT_FALSE(battle->preUnits.empty());
  // Landed on its point; from the next frame on it may take its turn and move.
  for (int i = 0; i < 30 && !battle->preUnits.empty(); ++i) Frames(1);
  EXPECT_TRUE(battle->preUnits.empty());
  EXPECT_EQ(enemy->GetObject()->AnchoredPosition(), enemy->startPos);
}

TEST_F(BtlGroupTest, AnEventRecordIsFieldedEvenWithAnEmptyReserve) {
  Start(0);
  BtlGroup& side = *battle->allGroup[2];
  ASSERT_TRUE(side.reserve->empty());
  auto record = std::make_shared<UnitData>();
  record->unitId = "rival";
  record->SetHpPoints(100, true);
  // The record is handed in, so no key is needed: the side gains a unit and the empty reserve
  // stays empty.
  BtlUnit* rival = side.SpawnUnit(record, player, false, false, nullptr);
  ASSERT_NE(rival, nullptr);
  EXPECT_EQ(rival->GetUnitRecord(), record);
  EXPECT_EQ(side.units.size(), 1u);
  EXPECT_TRUE(side.reserve->empty());
  // The player's other units are played by the computer: only the hero's record is not.
  auto follower = std::make_shared<UnitData>();
  follower->isPlayerUnit = true;
  follower->SetHpPoints(100, true);
  EXPECT_TRUE(side.SpawnUnit(follower, player, false, false, nullptr)->isCom);
  EXPECT_FALSE(side.SpawnUnit(hero, player, false, false, nullptr)->isCom);
  // With a key in the reserve the key is taken.
  side.reserve->assign({"k"});
  ASSERT_NE(side.SpawnUnit(std::make_shared<UnitData>(), player, false, false, nullptr), nullptr);
  EXPECT_TRUE(side.reserve->empty());
}

TEST_F(BtlGroupTest, TargetsInRangeMustLieCloserThanTheReach) {
  Start(0);
  BtlUnit* u = Unit("u", nullptr);
  BtlUnit* atReach = Unit("a", nullptr);
  BtlUnit* inside = Unit("b", nullptr);
  // Shares the id of u, which makes it an ally. At distance 1 it is the nearest unit, so a search
  // that failed to skip allies would return it.
  BtlUnit* ally = Unit("u", nullptr);
  // The reach is exclusive: at 280 the unit a is out of range, while b at 279 is in.
  u->GetUnitRecord()->moveRange = 280;
  u->startPos = {0, 0};
  atReach->startPos = {280, 0};
  inside->startPos = {0, 279};
  ally->startPos = {1, 0};
  BtlGroup& side = *battle->allGroup[1];
  // The choice may be random, so ten seeds are tried. With the range check only b qualifies;
  // without it either foe may come up, but not the ally.
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Utils::ResetSharedRandom(seed);
    EXPECT_EQ(side.FindTarget(u, true), inside);
    BtlUnit* any = side.FindTarget(u, false);
    EXPECT_TRUE(any == inside || any == atReach);
  }
  EXPECT_EQ(side.FindNearestUnit(u), inside);
  EXPECT_EQ(side.CountOtherUnits(u), 2);
  // Unlike the target searches and the count of 2, this list includes the ally: the distances are
  // 1, 279 and 280.
  std::vector<BtlUnit*>& byDistance = side.GetOthersByDistance(u);
  EXPECT_EQ(byDistance, (std::vector<BtlUnit*>{ally, inside, atReach}));
  inside->GetUnitRecord()->SetHpPoints(5, true);
  EXPECT_EQ(side.FindWeakestUnit(), inside);
  // Only units with the given id compete, so b is passed over in spite of its 5 points.
  EXPECT_EQ(side.FindWeakestById("u"), u);
}

TEST_F(BtlGroupTest, ADeadHeroIsSweptAloneAndTheRestGoAtTheNextSweep) {
  Start(0);
  // A weak pointer lets the test see the battle release the side without keeping it alive itself.
  const std::weak_ptr<BtlGroup> held = battle->allGroup[1];
  BtlGroup& side = *battle->allGroup[1];
  // The hero's side starts with a key of its own; it is removed so that the two units added by
  // hand are all the side has.
  side.reserve->clear();
  BtlUnit* mate = Unit("mate", Point("ping_b"));
  BtlUnit* me = FieldHero(Point("ping_a"));
  side.units = {engine::Ref<BtlUnit>(mate), engine::Ref<BtlUnit>(me)};
  side.Adopt(mate);
  side.Adopt(me);
  // The units are placed in the list directly, so the living count has to be set to match them.
  side.aliveCount = 2;
  mate->GetUnitRecord()->ChangeHp(-100000);
  hero->ChangeHp(-100000);
  // Both units are dead by now, but this sweep removes only the hero, although he is second in the
  // list. His point is freed and the count drops from 2 to 1; the mate waits for the next sweep.
  side.SweepDead();
  EXPECT_EQ(side.units.size(), 1u);
  EXPECT_EQ(side.units[0].Get(), mate);
  EXPECT_TRUE(me->isFading);
  EXPECT_FALSE(Point("ping_a")->HasUnit());
  EXPECT_EQ(side.aliveCount, 1);
  side.SweepDead();
  EXPECT_TRUE(side.units.empty());
  EXPECT_EQ(side.aliveCount, 0);
  EXPECT_TRUE(mate->isFading);
  // The emptied side has left the battle's sides; with no side left to fight the battle
  // ends a second later and lets go of the side, which its units then no longer name.
  EXPECT_TRUE(side.IsEmpty());
  EXPECT_EQ(std::count(battle->allGroup.begin(), battle->allGroup.end(), held.lock()), 0);
  // The side is destroyed during these frames, so the reference to it must not be used afterwards.
  // The checks below go through the weak pointer, the battle and the units, which outlive it.
  Frames(70);
  EXPECT_TRUE(battle->IsBattleEnded());
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(mate->mGroup, nullptr);
  EXPECT_EQ(me->mGroup, nullptr);
  EXPECT_TRUE(battle->allUnits.empty());
}

TEST_F(BtlGroupTest, HoldingThePostCountsThirtyTurnsThenTakesThePlace) {
  // The hero's sect becomes the owner of the place, so it has to be set for the final check to
  // mean anything.
  hero->menPai = "青城派";
  Start(0);
  BtlGroup& own = *battle->allGroup[1];
  ASSERT_TRUE(own.TrySpawnFromReserve(false, true, nullptr));
  BtlUnit* me = own.units[0].Get();
  battle->mHero = me;
  // Holding the post also puts the hero on automatic play; both end together when the count is
  // complete.
  me->SetZhanDian(true);
  EXPECT_TRUE(battle->IsHeroAuto());
  ASSERT_TRUE(me->textTip);
  std::vector<std::string> shown;
  for (int turn = 0; turn < 30; ++turn) {
    // Each turn adds one thirtieth, shown as a whole percentage rounded down: turn 1 gives 100 /
    // 30 = 3, turn 2 gives 200 / 30 = 6 and turn 30 gives 100.
    me->BeginTurn();
    shown.push_back(me->textTip->text);
  }
  EXPECT_EQ(shown.front(), "占领中 3%");
  EXPECT_EQ(shown[1], "占领中 6%");
  EXPECT_EQ(shown.back(), "占领中 100%");
  EXPECT_FALSE(me->isZhanDian);
  EXPECT_FALSE(battle->IsHeroAuto());
  EXPECT_EQ(battle->ctyInfo->owner, "青城派");
  // Only once.
  battle->ctyInfo->owner.clear();
  // The owner was just emptied, so a second taking of the place would show up as a new name.
  me->BeginTurn();
  EXPECT_TRUE(battle->ctyInfo->owner.empty());
}

TEST_F(BtlGroupTest, KindKeysPickTheirTemplateAndPoint) {
  // The two lookups treat the kinds in opposite ways: the named kind has a special template in the
  // reserve and the common one on the field, while the building kind is common in the reserve and
  // special on the field.
  EXPECT_EQ(BtlGroup::ReserveTemplate(std::string(BtlGroup::kNamedKind)), BtlGroup::kNamedTemplate);
  EXPECT_EQ(BtlGroup::ReserveTemplate(std::string(BtlGroup::kBuildingKind)), kUnitTemplate);
  EXPECT_EQ(BtlGroup::FieldTemplate(std::string(BtlGroup::kNamedKind)), kUnitTemplate);
  EXPECT_EQ(BtlGroup::FieldTemplate(std::string(BtlGroup::kBuildingKind)), BtlGroup::kBuildingTemplate);
  EXPECT_EQ(BtlGroup::FieldTemplate(std::string(BtlGroup::kSceneryKind)), BtlGroup::kSceneryTemplate);
  EXPECT_EQ(BtlGroup::FieldTemplate("gb01"), kUnitTemplate);

  Start(0);
  // Each special kind finds its point by a different mark: a fixed name, the isTSBuild flag, or a
  // name prefix. Three ordinary points are marked here, and the renamed ones must be looked up by
  // their new names from then on.
  Point("ping_c")->GetObject()->SetName(std::string(BtlCtl::kNamedPoint));
  Point("lin_copse")->isTSBuild = true;
  Point("shan_hill")->GetObject()->SetName(std::string(BtlCtl::kSceneryPrefix) + "_hill");
  BtlGroup& side = *battle->allGroup[2];
  auto field = [&](std::string_view kind, std::string_view tag) {
    auto record = std::make_shared<UnitData>();
    record->unitId = std::string(kind);
    record->idTag = std::string(tag);
    record->SetHpPoints(100, true);
    return side.SpawnUnit(record, player, false, false, nullptr);
  };
  // The kind key is the record's id; the sect's member tag is no kind.
  EXPECT_EQ(field(BtlGroup::kNamedKind, "")->place.Get(), battle->FindNamedPoint());
  EXPECT_EQ(field(BtlGroup::kBuildingKind, "")->place.Get(), Point("lin_copse"));
  EXPECT_EQ(field(BtlGroup::kSceneryKind, "")->place.Get(), Point(std::string(BtlCtl::kSceneryPrefix) + "_hill"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(field("plain", BtlGroup::kSceneryKind)->place.Get(), nullptr);
  }
  // Labels and pictures are paired by index, and an unknown label falls back to the default
  // picture.
  EXPECT_EQ(BtlGroup::BuildingPicture(std::string(BtlGroup::kBuildingLabels[2])), BtlGroup::kBuildingPictures[2]);
  EXPECT_EQ(BtlGroup::BuildingPicture("无名"), BtlGroup::kDefaultBuildingPicture);
}

TEST_F(BtlGroupTest, AChallengerIsScaledByTheHeroRecordsTierAndEntersAtTheExit) {
  struct Row {
    int tier;
    float factor;
  };
  // Tier -1 leaves the record unscaled. Tier 0 turns 1000 health into 300 and 200 attack into 60;
  // tier 5 gives 1200 and 240.
  for (const Row& row : {Row{-1, 1.0f}, Row{0, 0.3f}, Row{1, 0.5f}, Row{2, 1.0f}, Row{5, 1.2f}}) {
    Start(0);
    BtlGroup& side = *battle->allGroup[2];
    side.reserve->assign({"challenger"});
    HeroRecord heroRecord;
    heroRecord.SetHeroChallengeTier(row.tier);
    auto other = BWItem::CreateEmpty();
    auto own = BWItem::CreateEmpty();
    own->tag = std::string(BtlInfo::kHeroKey);
    // The tagged item is second on purpose: the challenger must receive the item carrying the hero
    // key, not simply the first one.
    heroRecord.equipment = {other, own};
    auto record = std::make_shared<UnitData>();
    record->unitId = "challenger";
    record->menPai = "青城派";
    record->SetHpPoints(1000, true);
    record->atkPoints = 200;
    BtlUnit* u = side.SpawnUnitAt(&heroRecord, record, false, true, nullptr);
    ASSERT_NE(u, nullptr) << row.tier;
    EXPECT_EQ(record->GetMaxHp(), static_cast<int>(1000 * row.factor)) << row.tier;
    EXPECT_EQ(record->GetBaseStat1(), static_cast<int>(200 * row.factor)) << row.tier;
    EXPECT_EQ(side.label, "青城派");
    EXPECT_EQ(record->baoWu, own);
    EXPECT_TRUE(u->place->isChukou);
    EXPECT_TRUE(side.reserve->empty());
    battle->EndBattle();
  }
}

// A given record of the training house's kind enters at the house; the exit search that finds
// no free exit leaves that point as it is.
TEST_F(BtlGroupTest, AGivenHouseRecordKeepsItsPointWhenEveryExitIsTaken) {
  Start(0);
  Point("lin_copse")->isTSBuild = true;
  int n = 0;
  for (const auto& ref : battle->scenerys) {
    // Puts a unit on each exit, with a running number to keep the ids distinct. The assertion
    // after the loop makes sure the map has exits at all, since otherwise the search would fail
    // for the wrong reason.
    if (BtlMapPoint* p = ref.Get(); p != nullptr && p->isChukou) Unit("x" + std::to_string(++n), p);
  }
  ASSERT_GT(n, 0);
  ASSERT_EQ(battle->FindFreeExitPoint(), nullptr);
  BtlGroup& side = *battle->allGroup[2];
  side.reserve->assign({"slot"});
  HeroRecord heroRecord;
  auto record = std::make_shared<UnitData>();
  record->unitId = std::string(BtlGroup::kBuildingKind);
  record->SetHpPoints(100, true);
  BtlUnit* u = side.SpawnUnitAt(&heroRecord, record, false, false, nullptr);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->place.Get(), Point("lin_copse"));
}

// The main move is the last of the moves sorted by charge maximum, and the record keeps that
// order; the player's hero keeps its own order and its first move.
TEST_F(BtlGroupTest, TheMainMoveIsTheLastOfTheMovesSortedInTheRecord) {
  auto move = [](TJEnum id, float chargeMax) {
    auto m = std::make_shared<Skill>();
    m->SetClassType(SkillClassType::ZS);
    m->Configure("m" + std::to_string(static_cast<int>(id)), chargeMax, 1, 0, 12);
    m->SetIdentity(id);
    return m;
  };
  // The maxima are 9, 4 and 9, so a and c tie. Sorting must keep a before c, which gives b, a, c
  // and makes c the main move.
  auto a = move(TJEnum::ZS_JFJF, 9.0f), b = move(TJEnum::ZS_CYQ, 4.0f), c = move(TJEnum::ZS_QJQ, 9.0f);
  UnitData record;
  record.zsSkills = {a, b, c};
  BtlUnit::MarkMainMove(record);
  EXPECT_EQ(record.zsSkills, (SkillList{b, a, c}));
  EXPECT_TRUE(c->IsPrimary());
  EXPECT_FALSE(a->IsPrimary());
  record.isPlayerUnit = true;
  record.zsSkills = {a, b, c};
  BtlUnit::MarkMainMove(record);
  EXPECT_EQ(record.zsSkills, (SkillList{a, b, c}));
  // Marking again also clears the old mark: c was primary after the first pass and must not stay
  // so once a is chosen.
  EXPECT_TRUE(a->IsPrimary());
  EXPECT_FALSE(c->IsPrimary());
}

TEST_F(BtlGroupTest, FieldedUnitsTakeTheTrainedLevelsButTheHeroKeepsItsOwnTable) {
  EXPECT_EQ(BtlGroup::BuildStatTable(nullptr), nullptr);
  CultivationTable& trained = CultivationTable::GetInstance();
  const std::string node = trained.jmKeys[0];
  trained.UpgradeNode(node);
  trained.AttachToHero(*hero);
  auto table = BtlGroup::BuildStatTable(player);
  ASSERT_TRUE(table);
  // The side builds a separate table with the same values, so changes to a fielded unit's table do
  // not reach the shared trained record.
  EXPECT_NE(table, trained.record);
  auto expected = BWItem::CreateEmpty();
  trained.ApplyNodeEffects(*expected, node, 1);
  // Compares each affix kind and also demands at least one nonzero value, so two blank tables do
  // not count as a match.
  auto sameValues = [&expected](const BWItem& t) {
    bool any = false;
    for (int k = kFirstAffixKind; k < kBWItemTypeCount; ++k) {
      const auto kind = static_cast<BWItemType>(k);
      any = any || expected->GetAffixValue(kind) != 0;
      if (t.GetAffixValue(kind) != expected->GetAffixValue(kind)) return false;
    }
    return any;
  };
  EXPECT_TRUE(sameValues(*table));

  Start(1);
  BtlGroup& own = *battle->allGroup[1];
  BtlUnit* me = own.SpawnNext(false, 3, false);
  ASSERT_NE(me, nullptr);
  // The hero carries the trained record itself, not a copy. The enemy below gets the trained
  // values too, but in a table of its own.
  EXPECT_EQ(hero->baoWu, trained.record);
  BtlUnit* enemy = battle->allGroup[2]->SpawnNext(false, 3, false);
  ASSERT_NE(enemy, nullptr);
  EXPECT_NE(enemy->GetUnitRecord()->baoWu, trained.record);
  EXPECT_TRUE(sameValues(*enemy->GetUnitRecord()->baoWu));
}

// A sect's home, built as the map's siege builds it: each member fielded fights with the
// sect's treasure at the grade the member's level gives, with five rolled affixes and no
// forges; persons of no sect and the hero get none, and a person of the default sect a
// random treasure graded by the cleared floors.
TEST_F(BtlGroupTest, ASectsMembersFightWithTheirSectsTreasure) {
  // The sect manager is given the controller before the home is built from the sect.
  SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
  const std::string sect(place::kM10);
  auto home = ChallengeKindRows::MakeSectHome(ctl, sect, BtlInfo::Type::GongDa);
  ASSERT_TRUE(home);
  battle->StartBattle(home);
  BtlGroup& members = *battle->orgGroup;
  members.numbered = true;  // every key of the home, past the side's cap
  while (members.TrySpawnFromReserve(false, true, nullptr)) {
  }
  const std::string key = *BWItemFactory::SectTreasureKey(sect);
  int ofTheSect = 0;
  for (const auto& unit : members.units) {
    UnitData& record = *unit->GetUnitRecord();
    const BWItem& treasure = *record.GetBaoWu();
    // The home's random picks are generic persons of no sect.
    if (record.menPai.empty()) {
      EXPECT_TRUE(treasure.bwName.empty()) << record.unitId;
      continue;
    }
    ASSERT_EQ(record.menPai, sect);
    ++ofTheSect;
    EXPECT_EQ(treasure.bwName, key) << record.unitId;
    EXPECT_EQ(treasure.sectKey, sect);
    // The grade rises every two levels and stops at 3: levels 1 and 2 give 1, levels 3 and 4 give
    // 2, and level 5 or higher gives 3.
    EXPECT_EQ(treasure.pj, std::min((record.GetLevel() - 1) / 2 + 1, 3)) << record.GetLevel();
    EXPECT_EQ(treasure.sectSkillLv, treasure.pj);
    EXPECT_EQ(treasure.affixes.size(), 5u);
    EXPECT_EQ(treasure.dzCount, 0);
    EXPECT_FALSE(treasure.descText.empty());
  }
  // Members without a sect skip the treasure checks, so this proves that the loop tested at least
  // one real member.
  EXPECT_GT(ofTheSect, 0);

  Start(1);
  BtlGroup& side = *battle->allGroup[1];
  struct Case {
    std::string menPai;
    bool named;
  };
  player->numTextB = "45";
  // Outside a sect's home, belonging to a sect is not enough: of these three only the person of
  // the default sect receives a named treasure.
  const Case cases[] = {{"", false}, {std::string(place::kM1), false}, {std::string(SectMgr::kDefaultSectKey), true}};
  for (const Case& c : cases) {
    auto person = std::make_shared<UnitData>();
    person->unitId = "p";
    person->menPai = c.menPai;
    person->SetHpPoints(100, true);
    BtlUnit* unit = side.SpawnUnit(person, player, false, false, nullptr);
    ASSERT_NE(unit, nullptr);
    const BWItem& table = *person->GetBaoWu();
    EXPECT_EQ(!table.bwName.empty(), c.named) << c.menPai;
    if (c.named) {
      const auto& pool = BWItemFactory::GetInstance().randomKeys;
      EXPECT_NE(std::find(pool.begin(), pool.end(), table.bwName), pool.end());
      EXPECT_EQ(table.pj, 3);  // 45 floors
    }
  }
  // The hero joins the very sect whose members were given treasures, and still gets none.
  hero->menPai = sect;
  side.SpawnUnit(hero, player, false, false, nullptr);
  EXPECT_TRUE(hero->GetBaoWu()->bwName.empty());
}

TEST_F(BtlGroupTest, TappingAUnitShowsItsRecordUnlessItIsSpecial) {
  UnitInfoView* view = UnitInfoView::Build(canvas, "dwxx2Layout");
  ctl->dwxx2Layout = view;
  // The panel starts hidden, so finding it active later can only come from a tap.
  view->GetObject()->SetActive(false);
  Start(0);
  auto scaled = std::make_shared<UnitData>();
  scaled->damageScaled = true;
  scaled->SetHpPoints(100, true);
  BtlUnit* wall = Unit("wall", Point("ping_c"), scaled);
  wall->OnUnitClicked();
  EXPECT_FALSE(view->GetObject()->ActiveSelf());
  BtlUnit* u = Unit("u", Point("ping_b"));
  // The same unit is tapped with the flag set and then cleared, so the flag alone decides whether
  // the panel opens. For the wall it is damageScaled on the record that keeps it closed.
  u->isKth = true;
  u->OnUnitClicked();
  EXPECT_FALSE(view->GetObject()->ActiveSelf());
  u->isKth = false;
  u->OnUnitClicked();
  EXPECT_TRUE(view->GetObject()->ActiveSelf());
  EXPECT_EQ(view->shownUnit, u->GetUnitRecord());
}

}  // namespace
}  // namespace game::test
