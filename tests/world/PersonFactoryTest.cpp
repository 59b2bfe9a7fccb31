#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "support/GameReset.h"
#include "support/SceneHeld.h"
#include "world/PersonFactory.h"
#include "world/PersonTable.h"
#include "world/SectMgr.h"

namespace game {
namespace {

class PersonFactoryTest : public test::ResetTest {
 protected:
  static PersonFactory& Factory() { return PersonFactory::GetPersonFactory(); }
  static std::shared_ptr<UnitData> Make(const std::string& id, int step, int tier = -1) {
    auto u = Factory().MakePerson(id, "", step, tier);
    EXPECT_TRUE(u) << id;
    return u;
  }
  static const PersonRow& Row(const std::string& id) {
    const PersonRow* row = PersonTable::Find(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
  }
  static std::vector<int> SkillLevels(const UnitData& u) {
    std::vector<int> levels;
    for (const auto* list : {&u.allZsSkills, &u.allSxfSkills})
      for (const auto& s : *list) levels.push_back(s->GetLevel());
    return levels;
  }
  static std::vector<int> RowSkillLevels(const PersonRow& row) {
    std::vector<int> levels;
    for (const auto& e : row.skills)
      if (e.skill != TJEnum::None) levels.push_back(e.level);
    return levels;
  }
};

TEST_F(PersonFactoryTest, KeepsTheControllerHandedToItAndMakesNoPersonForAnEmptyId) {
  auto ctl = test::SceneHeld<GameCtl>::Make("GameCtl");
  Factory().SetGameCtl(ctl.get());
  EXPECT_EQ(PersonFactory::GetPersonFactory().GetGameCtl(), ctl.get());
  EXPECT_EQ(Factory().MakePerson("", "", 0, -1), nullptr);
}

// Every person takes the favour the sect manager keeps for its id, except the hero,
// which comes back as its row makes it; a favour text that is no number is passed over.
TEST_F(PersonFactoryTest, StoredFavourReachesEveryPersonButTheHero) {
  const std::string hero = PersonFactory::kHeroId;
  SectMgr::GetInstanceSect().LoadUnitValuesJson(R"({"li_jy": "350", "bad_one": "x", "gb02": "480_v3", ")" + hero +
                                                R"(": "900"})");

  auto plain = Factory().MakePerson("li_jy", "", 0, -1);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->unitId, "li_jy");
  EXPECT_EQ(plain->favour, 350);
  EXPECT_EQ(Factory().MakePerson("bad_one", "", 0, -1)->favour, UnitData().favour);
  EXPECT_EQ(Make("gb02", 0)->favour, 480);  // the marked text keeps its number
  EXPECT_EQ(Make("gb02", -1)->favour, UnitData().favour);

  auto made = Factory().MakePerson(hero, "", 0, -1);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->unitId, hero);
  EXPECT_TRUE(made->isPlayerUnit);
  EXPECT_EQ(made->favour, UnitData().favour);
  // Two calls give two separate persons.
  EXPECT_NE(Factory().MakePerson(hero, "", 0, -1), made);
}

TEST_F(PersonFactoryTest, StepMinusOneGivesExactlyTheRow) {
  const PersonRow& row = Row("gb02");
  auto u = Make("gb02", -1);
  EXPECT_EQ(u->unitLabel, row.name);
  EXPECT_EQ(u->hpPoints, row.stats[0] / 2);
  EXPECT_EQ(u->atkPoints, static_cast<int>(static_cast<float>(row.stats[1]) * 0.54f));
  EXPECT_EQ(u->grade, row.grade);
  EXPECT_EQ(u->GetLevel(), row.level);
  EXPECT_EQ(u->GetStoredInt47(), row.rank);
  EXPECT_EQ(u->menPai, row.sect);
  EXPECT_EQ(u->originMenPai, row.sect);
  EXPECT_EQ(u->profDao, static_cast<int>(100000 * row.aptitudes[0]));
  EXPECT_EQ(SkillLevels(*u), RowSkillLevels(row));
}

TEST_F(PersonFactoryTest, LevelStepsByKindOfPerson) {
  struct Case {
    const char* id;
    int step;
    int expected;  // -1: computed below from the row
  };
  // A sect member's step comes from its sect's city (level value 0: s = 1, level kept);
  // generic fighters and beasts rise by (2s + 10)s; a person without a sect uses the step.
  const PersonRow& free = Row("wms01");
  const float l = static_cast<float>(free.level), g = static_cast<float>(free.grade);
  const int freeLevel = free.level + static_cast<int>(0.6f * g + (1.0f - l / (10.0f * g + 200.0f)) * 21.0f) * 2;
  const Case cases[] = {
      {"gb02", 0, Row("gb02").level},
      {"gb02", 5, Row("gb02").level},
      {"wms01", 3, freeLevel},
      {"sw02", 2, Row("sw02").level + 28},
      {"zbing01", 2, Row("zbing01").level + 28},
      {"sw01", 40, UnitData::kLevelMax},
  };
  for (const Case& c : cases) EXPECT_EQ(Make(c.id, c.step)->GetLevel(), c.expected) << c.id << " " << c.step;
}

TEST_F(PersonFactoryTest, GrowthSkillCapAndAptitudesRunAtStepZero) {
  const PersonRow& row = Row("gb02");
  auto raw = Make("gb02", -1);
  auto u = Make("gb02", 0);
  EXPECT_EQ(u->GetLevel(), 100);
  EXPECT_NEAR(u->hpPoints, raw->hpPoints * 7.042, 2.0);
  EXPECT_NEAR(u->atkPoints, raw->atkPoints * 4.18, 2.0);
  // t = 0: only the cap of 12 acts on the skill levels; level 100 keeps the aptitudes.
  EXPECT_EQ(SkillLevels(*u), RowSkillLevels(row));
  EXPECT_EQ(u->profDao, raw->profDao);
  // A level-50 person keeps half of its aptitudes.
  auto half = Make("gb08", 0);
  EXPECT_EQ(half->GetLevel(), 50);
  EXPECT_NEAR(half->profDao, Make("gb08", -1)->profDao / 2, 1);
}

TEST_F(PersonFactoryTest, StrengthTiers) {
  auto full = Make("gb02", 0, -1);
  auto two = Make("gb02", 0, 2);
  auto strong = Make("gb02", 0, 5);
  EXPECT_EQ(two->hpPoints, full->hpPoints);
  EXPECT_EQ(two->atkPoints, full->atkPoints);
  EXPECT_EQ(two->profJian, full->profJian);
  EXPECT_NEAR(strong->hpPoints, two->hpPoints * 1.2, 2.0);
  EXPECT_NEAR(strong->defPoints, two->defPoints * 1.2, 2.0);
  EXPECT_NEAR(strong->profJian, two->profJian * 1.2, 2.0);
  EXPECT_EQ(SkillLevels(*strong), SkillLevels(*two));
  // A weak tier lowers the skill levels with the strength.
  auto weak = Make("gb02", 0, 0);
  EXPECT_LT(weak->hpPoints, full->hpPoints);
  EXPECT_LT(SkillLevels(*weak).front(), SkillLevels(*full).front());
}

TEST_F(PersonFactoryTest, BeastsSiegeStructuresHeroesAndVariants) {
  auto beast = Make("sw02", -1);
  EXPECT_EQ(beast->GetUnitType(), UnitType::Animal);
  EXPECT_EQ(beast->grade, 2);
  EXPECT_EQ(beast->atkPoints, static_cast<int>(static_cast<float>(Row("sw02").stats[1]) * 0.6f));
  auto giant = Make("sw20", -1);
  EXPECT_EQ(giant->grade, 8);
  EXPECT_EQ(giant->atkPoints, static_cast<int>(1000 * 0.54f));
  EXPECT_EQ(giant->moveRange, 0);
  auto gate = Make("gc02", -1);
  EXPECT_TRUE(gate->damageScaled);
  EXPECT_EQ(gate->grade, 8);

  for (int step : {-1, 0, 9}) {
    for (const char* id : {PersonFactory::kHeroId, PersonFactory::kHeroineId}) {
      auto hero = Make(id, step, 5);
      EXPECT_EQ(hero->GetLevel(), 1);
      EXPECT_EQ(hero->hpPoints, 840);
      EXPECT_TRUE(hero->isPlayerUnit);
    }
  }
  EXPECT_EQ(Make(PersonFactory::kHeroId, 0)->atkPoints, 175);
  EXPECT_EQ(Make(PersonFactory::kHeroineId, 0)->sex, 1);

  // A variant is its base person, at its row's level whatever the step.
  auto variant = Make("bx_gb08_2", 9);
  EXPECT_EQ(variant->unitId, "gb08");
  EXPECT_EQ(variant->GetLevel(), 50);
  EXPECT_EQ(Make("bx", 0)->unitId, "bx");
}

// The anonymous members that cities, ambushes and sects field (generic prefix, a name,
// generic suffix) have no rows of their own: each fights by the generic row of its kind's
// name or by the militiaman's, never with an empty pool that makes it fall on entry. It
// names no sect, not even the one in its key.
TEST_F(PersonFactoryTest, AnonymousMembersFightByAGenericRow) {
  const std::string sect(SectMgr::kSectKeys[0]);
  struct Case {
    std::string id, row, label, sect;
  };
  for (const Case& c : {Case{"tpl_山贼_dizi", "zbing03", "山贼", ""},
                        Case{"tpl_剑客_dizi", std::string(PersonFactory::kGenericMemberId), "剑客", ""},
                        Case{"tpl_" + sect + "_dizi", std::string(PersonFactory::kGenericMemberId), sect, ""}}) {
    SCOPED_TRACE(c.id);
    auto unit = Make(c.id, 0);
    EXPECT_EQ(unit->unitId, c.id);
    EXPECT_EQ(unit->unitLabel, c.label);
    EXPECT_EQ(unit->menPai, c.sect);
    EXPECT_GT(unit->GetCurrentHp(), 0);
    EXPECT_EQ(unit->atkPoints > 0, Row(c.row).stats[1] > 0);
  }
  // Any other id without a row keeps the bare defaults, as before.
  EXPECT_EQ(Make("no_such_person", 0)->GetMaxHp(), 0);
  EXPECT_EQ(Make("tpl__dizi", 0)->GetMaxHp(), 0);
}

// A save reader that replaces all five skill lists asks for the person without its row's
// skills: everything else is what the full making gives, at every row and a generic member.
TEST_F(PersonFactoryTest, WithoutRowSkillsOnlyTheListsDiffer) {
  auto snapshot = [](UnitData& u) {
    std::ostringstream out;
    out << u.ToHashtable(false).dump() << u.avatarName << '|' << u.moveRange << '|' << u.damageScaled << '|' << u.hp
        << '|' << u.accuracy << '|' << u.evasion << '|' << u.critRate << '|' << u.pierceRate << '|' << u.pierce << '|'
        << u.favourMax << '|' << u.sex << '|' << u.dropText << '|' << u.avatarScale << '|' << u.itemKey << '|'
        << u.originMenPai << '|' << static_cast<int>(u.unitType) << '|' << u.profBase << '|' << u.grade << '|'
        << u.isSpecial << '|' << u.category << '|' << u.growth.hpGrowth << '|' << u.growth.atkGrowth << '|'
        << u.growth.defGrowth << '|' << u.growth.spdGrowth << '|' << u.growth.nlGrowth << '|' << u.GetMaxHp() << '|'
        << u.GetCombatPower();
    return out.str();
  };
  std::vector<std::string> ids;
  for (const PersonRow& row : PersonTable::Rows()) ids.emplace_back(row.id);
  ids.push_back("tpl_山贼_dizi");
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    auto full = Factory().MakePerson(id, "", 0, -1);
    auto bare = Factory().MakePerson(id, "", 0, -1, PersonFactory::RowSkills::Skip);
    ASSERT_TRUE(full && bare);
    for (UnitData* u : {full.get(), bare.get()}) {
      for (SkillList* list : {&u->zsSkills, &u->sxfSkills, &u->allZsSkills, &u->allSxfSkills, &u->zySkills}) {
        if (u == bare.get()) {
          EXPECT_TRUE(list->empty());
        }
        list->clear();
      }
    }
    EXPECT_EQ(snapshot(*bare), snapshot(*full));
  }
}

// What the player reads for a person id: never the key of a row or a generic fighter.
TEST_F(PersonFactoryTest, ShownNamesAreRowNamesNotKeys) {
  struct Case {
    std::string id, shown;
  };
  for (const Case& c : {Case{PersonFactory::kHeroId, "少侠"}, Case{"gb01", "杨蓉兰"}, Case{"tpl_剑客_dizi", "剑客"},
                        Case{"n_王五", "王五"}, Case{"", ""}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(PersonFactory::ShownName(c.id), c.shown);
  }
  // The hero a new game makes reads by its row's name in its panels.
  EXPECT_EQ(GameGlobals::ShownName(*Make(PersonFactory::kHeroId, 0)), "少侠");
}

}  // namespace
}  // namespace game
