/*
 * Checks how a unit's skill lists change and how a unit survives being saved and loaded. Learned
 * skills and equipped skills are separate lists that share the same objects, so a change to a
 * skill's experience shows in both. Saving goes through ToHashtable and loading through
 * LoadUnitFromHashtable, each with a flag that picks the light or the full form. The loader starts
 * from the person the factory makes and lays the saved entries over it, so the tests first move a
 * unit away from the factory's values and then look for those changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "ItemTestSupport.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/PersonFactory.h"

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

std::shared_ptr<Skill> Move(TJEnum id, int level = 1) { return SkillFactory::CreateSkillByText(NameOf(id), level); }

std::vector<std::string> Names(const SkillList& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s->GetName());
  return out;
}

// Name and experience of each skill.
std::vector<std::string> State(const SkillList& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s->GetName() + ":" + std::to_string(s->GetExp()));
  return out;
}

TEST(UnitSkillListTest, TheFirstThreeMovesAndTwoInnerArtsAreEquipped) {
  UnitData u;
  // Four moves and three inner arts go in, so each group has one more than is equipped and the
  // last of each stays merely learned.
  for (TJEnum id : {TJEnum::ZS_JFJF, TJEnum::ZS_SJJF, TJEnum::ZS_CYJF, TJEnum::ZS_ZPJF, TJEnum::SXF_MDZ,
                    TJEnum::SXF_HTJ, TJEnum::SXF_QFJ}) {
    u.LearnSkill(Move(id));
  }
  EXPECT_EQ(u.allZsSkills.size(), 4u);
  EXPECT_EQ(Names(u.zsSkills),
            (std::vector<std::string>{NameOf(TJEnum::ZS_JFJF), NameOf(TJEnum::ZS_SJJF), NameOf(TJEnum::ZS_CYJF)}));
  EXPECT_EQ(u.sxfSkills.size(), 2u);
  EXPECT_EQ(u.allSxfSkills.size(), 3u);
  EXPECT_EQ(u.zsSkills[0], u.allZsSkills[0]);  // the same object
  // Counts the learned lists, 4 + 3; adding the equipped ones would count shared skills twice and
  // give 12.
  EXPECT_EQ(u.CountSkills(), 7);
  EXPECT_EQ(u.GetAllSkills().size(), 7u);
  EXPECT_TRUE(u.HasSkill(NameOf(TJEnum::SXF_QFJ)));
  EXPECT_FALSE(u.HasSkill("无名"));
}

TEST(UnitSkillListTest, RelearningReplacesOnlyAtAnotherLevel) {
  UnitData u;
  u.LearnSkill(Move(TJEnum::ZS_JFJF, 1));
  auto first = u.allZsSkills[0];
  u.LearnSkill(Move(TJEnum::ZS_JFJF, 1));
  // Compares pointers: at an equal level the skill already learned stays, along with whatever
  // experience it has gathered, and the new object is dropped.
  EXPECT_EQ(u.allZsSkills[0], first);
  auto higher = Move(TJEnum::ZS_JFJF, 3);
  // Makes sure the factory really produced another level; otherwise the replacement below would
  // not be exercised.
  ASSERT_NE(higher->GetLevel(), first->GetLevel());
  u.LearnSkill(higher);
  // The new object takes the old one's place in both lists, so the learned and the equipped entry
  // remain one shared skill.
  EXPECT_EQ(u.allZsSkills, (SkillList{higher}));
  EXPECT_EQ(u.zsSkills, (SkillList{higher}));
}

TEST(UnitSkillListTest, ForgettingLeavesTheEquippedList) {
  UnitData u;
  u.LearnSkill(Move(TJEnum::ZS_JFJF));
  auto move = u.allZsSkills[0];
  // Removes the skill from the learned list alone. The equipped list holds its own shared pointer,
  // so the skill stays alive and equipped.
  u.ForgetSkill(move);
  EXPECT_TRUE(u.allZsSkills.empty());
  EXPECT_EQ(u.zsSkills, (SkillList{move}));
}

TEST(UnitSkillListTest, ListTextHasTheSeparatorAfterEveryEntry) {
  auto a = Move(TJEnum::ZS_JFJF);
  auto b = Move(TJEnum::ZS_SJJF);
  a->SetListKey("7");
  a->SetExp(300);
  b->SetListKey("12");
  b->SetExp(0);
  // An entry is the list key, an underscore, the experience and a bar, in list order. An
  // experience of 0 is written out, and an empty list gives empty text.
  EXPECT_EQ(UnitData::SkillListText({a, b}), "7_300|12_0|");
  EXPECT_EQ(UnitData::SkillListText({}), "");
}

TEST(UnitSkillListTest, RaiseSkillLevelsRoundsHalvesToEven) {
  // A grade-1 move at level 1: c = (1 - 1/15) x 2a.
  struct Case {
    float a, b;
    int level;
  };
  for (const Case& c : {Case{2.0f, 0.3f, 1}, Case{2.5f, 0.5f, 2}, Case{30.0f, 2.0f, 12}}) {
    UnitData u;
    u.LearnSkill(Move(TJEnum::ZS_CYJF));
    // The expected levels are worked out for grade 1, so the grade is checked before the raise.
    ASSERT_FLOAT_EQ(u.allZsSkills[0]->GetGrade(), 1.0f);
    u.RaiseSkillLevels(c.a, c.b);
    EXPECT_EQ(u.allZsSkills[0]->GetLevel(), c.level) << c.a << " " << c.b;
  }
}

TEST(UnitSkillListTest, TreasureIsMadeOnFirstUseAndItsChargesRefill) {
  UnitData u;
  u.ResetBaoWuCounter();  // no treasure: nothing
  EXPECT_EQ(u.baoWu, nullptr);
  auto t = u.GetBaoWu();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(u.GetBaoWu(), t);
  t->charges = 3;
  // Unlike GetBaoWu, this call does not create a treasure; when there is one, it sets chargesLeft
  // back to charges, here 3.
  u.ResetBaoWuCounter();
  EXPECT_EQ(t->chargesLeft, 3);
}

// A person made by the factory, then changed the way play changes it.
class UnitSaveTest : public WithController {
 protected:
  // Builds the default person and changes it in places a save has to carry: plain numbers, texts,
  // skill experience, learned moves and the bag. Since the loader starts from the same person,
  // values left as the factory made them could not tell a loaded entry from a missing one.
  std::shared_ptr<UnitData> PlayedHero() {
    auto u = PersonFactory::GetPersonFactory().MakePerson(std::string(UnitData::kDefaultPersonId), "", 0, -1);
    u->unitLabel = "阿青";
    u->exp = 5000;
    u->atkPoints = 40;
    u->profJian = 1234;
    u->dtCount = 3;
    u->menPai = "青城派";
    for (const auto& s : u->allZsSkills) s->SetExp(s->GetExp() + 777);
    u->LearnSkill(Move(TJEnum::ZS_ZPJF));
    u->LearnSkill(Move(TJEnum::ZS_LNJJ));
    u->allZsSkills.back()->SetExp(4242);
    u->bag = std::make_shared<Bag>();
    u->bag->AddItemById(ids::kSword, 1);
    u->bag->AddItemById(ids::kBread, 2);
    u->bag->AddItemById(FragmentOf(TenFragmentBook()), 3);
    return u;
  }

  // Flattens the bag to text, with a bar after each item list, so that an item that comes back in
  // the wrong list, in another order or with another count changes the result.
  static std::vector<std::string> BagState(const Bag& b) {
    std::vector<std::string> out;
    for (const ItemList* list : {&b.carriedItems, &b.spareItems, &b.consumables, &b.otherItems}) {
      for (const auto& r : *list) out.push_back(r->id + "x" + std::to_string(r->count));
      out.push_back("|");
    }
    for (const auto& r : b.skillBooks) out.push_back(r->id + "x" + std::to_string(r->count));
    return out;
  }
};

TEST_F(UnitSaveTest, FullFormRoundTripKeepsEverythingWithoutDuplicates) {
  auto u = PlayedHero();
  const Json table = u->ToHashtable(false);
  auto back = UnitData::LoadUnitFromHashtable(data, table, false);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->unitLabel, "阿青");
  EXPECT_EQ(back->exp, 5000);
  EXPECT_EQ(back->atkPoints, 40);
  EXPECT_EQ(back->profJian, 1234);
  EXPECT_EQ(back->dtCount, 3);
  EXPECT_EQ(back->menPai, "青城派");
  EXPECT_EQ(back->isPlayerUnit, u->isPlayerUnit);
  EXPECT_EQ(State(back->allZsSkills), State(u->allZsSkills));
  EXPECT_EQ(State(back->allSxfSkills), State(u->allSxfSkills));
  EXPECT_EQ(State(back->zySkills), State(u->zySkills));
  EXPECT_EQ(State(back->zsSkills), State(u->zsSkills));
  EXPECT_EQ(State(back->sxfSkills), State(u->sxfSkills));
  // The equipped lists hold the loaded learned skills, with their saved experience.
  ASSERT_FALSE(back->zsSkills.empty());
  EXPECT_EQ(back->zsSkills[0], back->allZsSkills[0]);
  EXPECT_EQ(BagState(*back->bag), BagState(*u->bag));
  // The player data passed to the loader becomes the owner of the loaded bag.
  EXPECT_EQ(back->bag->owner.Get(), data);
}

TEST_F(UnitSaveTest, RepeatedSaveAndLoadLeavesTheListsUnchanged) {
  auto u = PlayedHero();
  const Json first = u->ToHashtable(false);
  auto current = u;
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Feeds each result into the next round, so a skill added twice or a number that drifts would
    // build up instead of passing once unnoticed.
    current = UnitData::LoadUnitFromHashtable(data, current->ToHashtable(false), false);
    ASSERT_NE(current, nullptr);
  }
  // ordered_json compares objects with their key order, so the entries must also be written in the
  // same sequence.
  EXPECT_EQ(current->ToHashtable(false), first);
  EXPECT_EQ(current->allZsSkills.size(), u->allZsSkills.size());
}

TEST_F(UnitSaveTest, LightFormKeepsThePersonsZyArtsAndOnlyTheCarriedList) {
  auto u = PlayedHero();
  ASSERT_FALSE(u->zySkills.empty());
  // Moves the experience away from the factory's value, so the checks below can tell a saved art
  // from the one the factory supplies.
  u->zySkills[0]->SetExp(u->zySkills[0]->GetExp() + 999);
  const Json light = u->ToHashtable(true);
  EXPECT_EQ(light.size(), 27u);
  auto back = UnitData::LoadUnitFromHashtable(nullptr, light, true);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(State(back->allZsSkills), State(u->allZsSkills));
  EXPECT_EQ(back->zySkills.size(), 1u);  // the factory's own, not the played one
  EXPECT_NE(back->zySkills[0]->GetExp(), u->zySkills[0]->GetExp());
  EXPECT_EQ(back->bag->CountList3(), 1);
  EXPECT_TRUE(back->bag->consumables.empty());
  EXPECT_TRUE(back->bag->skillBooks.empty());

  EXPECT_EQ(u->ToHashtable(false).size(), 33u);  // with the health itself

  // A ZY list that is present is read in the light form too; only the bag lists wait
  // for the full form.
  const Json full = u->ToHashtable(false);
  Json lightWithZy = light;
  // The two copied entries are treated differently: \"zy\" is read because it is present, while
  // \"bag2\" is passed over because the light flag is set.
  lightWithZy["zy"] = full["zy"];
  lightWithZy["bag2"] = full["bag2"];
  auto withZy = UnitData::LoadUnitFromHashtable(nullptr, lightWithZy, true);
  ASSERT_NE(withZy, nullptr);
  EXPECT_EQ(State(withZy->zySkills), State(u->zySkills));
  EXPECT_TRUE(withZy->bag->consumables.empty());
}

TEST_F(UnitSaveTest, ReaderKeepsTheFactorysValuesForMissingEntriesAndRefusesBadNumbers) {
  // A null table gives no unit, whereas an empty object is a valid table with nothing in it and
  // gives the default person.
  EXPECT_EQ(UnitData::LoadUnitFromHashtable(data, Json(), false), nullptr);
  auto plain = UnitData::LoadUnitFromHashtable(data, Json::object(), false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->unitId, UnitData::kDefaultPersonId);
  EXPECT_EQ(plain->allZsSkills.size(), 2u);  // the person's own skills stay
  EXPECT_EQ(plain->zsSkills.size(), 2u);

  // Starts out as a valid full table; the cases below copy it and spoil a single entry, so a
  // refusal can be traced to that entry.
  Json bad = PlayedHero()->ToHashtable(false);
  Json withText = bad;
  // Text made up wholly of digits is read as a number; with a letter after it the load throws
  // rather than keeping the leading 12.
  withText["atk"] = "12";
  EXPECT_EQ(UnitData::LoadUnitFromHashtable(data, withText, false)->atkPoints, 12);
  withText["atk"] = "12a";
  EXPECT_THROW(UnitData::LoadUnitFromHashtable(data, withText, false), InvalidValueError);
  Json badSkill = bad;
  badSkill["azs"] = "3_x|";
  EXPECT_THROW(UnitData::LoadUnitFromHashtable(data, badSkill, false), InvalidValueError);

  // A null entry reads as a missing one: the person's own lists stay.
  Json nulls = bad;
  for (const char* k : {"azs", "zs", "mp", "bag2"}) nulls[k] = nullptr;
  auto kept = UnitData::LoadUnitFromHashtable(data, nulls, false);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->allZsSkills.size(), 2u);
  EXPECT_EQ(kept->zsSkills.size(), 2u);
  Json missing = bad;
  missing.erase("mp");
  EXPECT_EQ(kept->menPai, UnitData::LoadUnitFromHashtable(data, missing, false)->menPai);
  // The saved unit had this value under \"mp\", so a difference shows that the factory's value was
  // used and the equality above is not between two saved ones.
  EXPECT_NE(kept->menPai, "青城派");
  EXPECT_TRUE(kept->bag->consumables.empty());
}

}  // namespace
}  // namespace game::test
