/*
 * Checks that the skill catalogue's rows, the skills built from them, the name lookup and the item
 * catalogue's book list agree with one another. The catalogue tests count the rows, then build
 * every identity and compare the result with its row, while the saved-key tests follow a key from
 * a built skill through the item catalogue and back to a skill. The build tests cover how level
 * and experience settle, identities and names that have no skill, the shared empty skill and the
 * sharing of hook callbacks. The item catalogue, the lookup table and the constant hooks are
 * shared by the whole process, so no test may rely on being the first to use them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

#include "items/ItemDb.h"
#include "skills/SectNames.h"
#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"
#include "skills/SkillFactory.h"
#include "skills/TJEnumLookup.h"
#include "skills/TJSkill.h"
#include "skills/TJSkillReactA.h"
#include "skills/TJSkillReactB.h"
#include "skills/TJSkillReactC.h"
#include "skills/TJSkillReactD.h"
#include "skills/TJSkillReactE.h"
#include "skills/TJSkillReactF.h"

namespace game {
namespace {

// dynamic_cast also succeeds for classes derived from its target, so kind T has to rule out each
// React class by hand. A further React class needs both its own case and another exclusion under
// T, or its objects could pass as T.
bool IsObjectOfKind(const Skill& skill, SkillObjectKind kind) {
  switch (kind) {
    case SkillObjectKind::T:
      return dynamic_cast<const TJSkill*>(&skill) != nullptr && dynamic_cast<const TJSkillReactA*>(&skill) == nullptr &&
             dynamic_cast<const TJSkillReactB*>(&skill) == nullptr &&
             dynamic_cast<const TJSkillReactC*>(&skill) == nullptr &&
             dynamic_cast<const TJSkillReactD*>(&skill) == nullptr &&
             dynamic_cast<const TJSkillReactE*>(&skill) == nullptr &&
             dynamic_cast<const TJSkillReactF*>(&skill) == nullptr;
    case SkillObjectKind::ReactA:
      return dynamic_cast<const TJSkillReactA*>(&skill) != nullptr;
    case SkillObjectKind::ReactB:
      return dynamic_cast<const TJSkillReactB*>(&skill) != nullptr;
    case SkillObjectKind::ReactC:
      return dynamic_cast<const TJSkillReactC*>(&skill) != nullptr;
    case SkillObjectKind::ReactD:
      return dynamic_cast<const TJSkillReactD*>(&skill) != nullptr;
    case SkillObjectKind::ReactE:
      return dynamic_cast<const TJSkillReactE*>(&skill) != nullptr;
    case SkillObjectKind::ReactF:
      return dynamic_cast<const TJSkillReactF*>(&skill) != nullptr;
    // Both kinds ask only that the object is not a TJSkill, so this check cannot tell Plain from
    // None.
    case SkillObjectKind::Plain:
    case SkillObjectKind::None:
      return dynamic_cast<const TJSkill*>(&skill) == nullptr;
  }
  // Reached only when kind holds a value outside the cases above; the false then fails the
  // caller's expectation.
  return false;
}

TEST(SkillCatalogueRows, CountsAndIdentities) {
  EXPECT_EQ(SkillCatalogue::Moves().size(), 82u);
  EXPECT_EQ(SkillCatalogue::InnerArts().size(), 61u);
  EXPECT_EQ(SkillCatalogue::ZyArts().size(), 15u);
  // Every identity 1..158 stands in exactly one table; four have no entry.
  std::set<int> seen;
  std::set<TJEnum> noEntry;
  for (auto rows : {SkillCatalogue::Moves(), SkillCatalogue::InnerArts()}) {
    for (const ArtRow& row : rows) {
      EXPECT_TRUE(seen.insert(static_cast<int>(row.identity)).second);
      if (row.object == SkillObjectKind::None) noEntry.insert(row.identity);
    }
  }
  for (const ZyRow& row : SkillCatalogue::ZyArts()) {
    EXPECT_TRUE(seen.insert(static_cast<int>(row.identity)).second);
  }
  // The inserts above prove that no identity repeats, so 158 distinct integers with least 1 and
  // greatest 158 leave no gap. The table sizes give the same total: 82 + 61 + 15 = 158.
  EXPECT_EQ(seen.size(), 158u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 158);
  EXPECT_EQ(noEntry, (std::set<TJEnum>{TJEnum::ZS_CHJLZ, TJEnum::SXF_CYZQ, TJEnum::SXF_BHDJ, TJEnum::SXF_KongLie}));
}

// One structural pass over every identity: the name goes to the identity and back, the
// built skill matches its row, and its description format takes exactly its values.
TEST(SkillCatalogueRows, EveryEntryBuildsFromItsRow) {
  const auto& bookIds = ItemDb::GetInstanceItemDb().GetSkillBookIds();
  std::set<std::string> names;
  int withoutBook = 0;
  for (int v = 0; v < kTJEnumCount; ++v) {
    const TJEnum id = static_cast<TJEnum>(v);
    SCOPED_TRACE(v);
    auto skill = SkillFactory::BuildSkill(id, 1, 0);
    EXPECT_EQ(skill->GetIdentity(), id);
    const ArtRow* art = SkillCatalogue::FindArt(id);
    const ZyRow* zy = SkillCatalogue::FindZy(id);
    // Rows of kind None also end up here, which is why the name count after the loop is 154, that
    // is 158 less 4.
    if (art == nullptr && zy == nullptr) {
      EXPECT_FALSE(skill->HasName());
      EXPECT_EQ(skill->GetExp(), 3000);
      continue;
    }
    const std::string name = art != nullptr ? art->name : zy->name;
    // Names must be unique because the lookup two lines down goes from name to identity; two
    // skills with one name could not both come back.
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(skill->GetName(), name);
    EXPECT_EQ(TJEnumLookup::GetTJEnum(name), id);

    // The saved key is the name's position in the skill-book list, or the name itself.
    const std::string& key = skill->GetListKey();
    if (key == name) {
      ++withoutBook;
    } else {
      const size_t pos = std::stoul(key);
      // ASSERT leaves the test at once, so the list is never indexed past its end, though the
      // remaining identities then go unchecked.
      ASSERT_LT(pos, bookIds.size());
      EXPECT_EQ(bookIds[pos], name);
      EXPECT_EQ(ItemDb::GetInstanceItemDb().ResolveSkillBookId(key), name);
    }

    if (zy != nullptr) {
      EXPECT_EQ(skill->GetClassType(), SkillClassType::ZY);
      EXPECT_EQ(skill->GetMaxLevel(), 30);
      // Integer division: a worth of 10000 gives 666. The divisor is 15 although the level cap is
      // 30, so experience equal to the worth reaches only level 15.
      EXPECT_EQ(skill->GetExpPerLevel(), skill->GetWorth() / 15);
      size_t pairs = 0;
      for (const ZyBonus& b : zy->bonuses) {
        // A key of 0 ends the row's bonus list, and entries after it do not count. The size check
        // after the loop then catches a bonus in the skill that the row does not have.
        if (b.key == 0) break;
        ++pairs;
        EXPECT_EQ(skill->GetBonusTable().at(Skill::BonusKey(b.key)), b.amount);
      }
      EXPECT_EQ(skill->GetBonusTable().size(), pairs);
      EXPECT_EQ(skill->EvalHook1(), 0);
      continue;
    }

    EXPECT_TRUE(IsObjectOfKind(*skill, art->object));
    // Both tables hold ArtRow, so the row's address tells which one it came from. This needs
    // FindArt to return a pointer into the table itself, not to a copy.
    const bool inner = art >= SkillCatalogue::InnerArts().data() &&
                       art < SkillCatalogue::InnerArts().data() + SkillCatalogue::InnerArts().size();
    EXPECT_EQ(skill->GetClassType(), inner ? SkillClassType::SXF : SkillClassType::ZS);
    EXPECT_EQ(skill->GetWeaponKind(), art->weapon);
    EXPECT_EQ(skill->GetSectName(), std::string(SectText(art->sect)));
    EXPECT_EQ(skill->GetMaxLevel(), art->maxLevel);
    // Installed slots are exactly the row's.
    std::set<int> slots;
    for (const HookSpec& h : art->hooks) {
      if (h.slot != 0) slots.insert(h.slot);
    }
    for (int slot = 1; slot <= 12; ++slot) {
      // Comparing the two conditions catches both errors: a hook the row lacks and a row's hook
      // that was not installed.
      EXPECT_EQ(skill->GetHookCallback(slot) == nullptr, slots.count(slot) == 0) << "slot " << slot;
    }
    // Format places {0}..{n-1}, each used, for the row's n values.
    size_t values = 0;
    while (values < art->descArgs.size() && art->descArgs[values] != nullptr) ++values;
    std::set<int> places;
    const std::string format = art->description;
    static const std::regex place(R"(\{(\d+)\})");
    for (auto it = std::sregex_iterator(format.begin(), format.end(), place); it != std::sregex_iterator(); ++it) {
      places.insert(std::stoi((*it)[1]));
    }
    EXPECT_EQ(places.size(), values);
    // A set of n distinct places whose greatest is n-1 must be exactly 0..n-1. For three values,
    // {0}, {1}, {3} has the right size but ends at 3 instead of 2. A place used twice counts once,
    // and an empty set has no last element to read.
    if (!places.empty()) {
      EXPECT_EQ(*places.rbegin(), static_cast<int>(values) - 1);
    }
    EXPECT_FALSE(skill->GetDescription().empty());
  }
  EXPECT_EQ(names.size(), 154u);
  // 154 names less these nine leave 145 skills whose key is a position, half of the 290 list
  // entries.
  EXPECT_EQ(withoutBook, 9);
  EXPECT_EQ(bookIds.size(), 290u);
  EXPECT_EQ(std::set<std::string>(bookIds.begin(), bookIds.end()).size(), 290u);
}

TEST(SkillCatalogueRows, SomeKeysAtTheirPositions) {
  struct Case {
    TJEnum id;
    const char* key;
  };
  const Case cases[] = {{TJEnum::ZY_ZJXJ, "0"}, {TJEnum::ZS_SJJF, "166"}, {TJEnum::SXF_FTGQ, "288"},
                        {TJEnum::ZS_XFJ, "4"},  {TJEnum::SXF_MDZ, "212"}, {TJEnum::ZY_FTZJ, "252"}};
  // Keys are positions in the book list, so inserting or moving an entry would make existing saves
  // name other skills. The pass over all identities would not notice, since it reads the same
  // changed list; these fixed pairs do.
  for (const Case& c : cases) {
    EXPECT_EQ(SkillFactory::BuildSkill(c.id, 1, 0)->GetListKey(), c.key);
  }
  for (TJEnum id : {TJEnum::ZS_LYQF, TJEnum::SXF_TNS, TJEnum::SXF_TTZ, TJEnum::ZS_ATQX, TJEnum::SXF_ShiXue,
                    TJEnum::SXF_YeXing, TJEnum::SXF_CJGJ, TJEnum::SXF_Xing, TJEnum::SXF_Mie}) {
    // These nine are the skills counted as withoutBook above; with no position to save, their key
    // is the name.
    auto skill = SkillFactory::BuildSkill(id, 1, 0);
    EXPECT_EQ(skill->GetListKey(), skill->GetName());
  }
}

TEST(SkillCatalogueRows, SavedKeysResolveSafely) {
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  EXPECT_EQ(db.ResolveSkillBookId("166"), "三绝剑法");
  EXPECT_EQ(db.ResolveSkillBookId("167"), db.GetSkillBookIds()[167]);  // the book's fragment
  // Texts that are names, or numbers outside the list, stand as they are.
  for (const char* key : {"烈焰枪法", "", "290", "99999999999999999999", "-3", "1a", " 12"}) {
    // 290 is one past the last position, and the twenty-digit number does not fit in 64 bits.
    // std::stoul would accept the last three texts at least in part, reading 1a as 1, so a key
    // counts as a position only if the whole text is digits.
    EXPECT_EQ(db.ResolveSkillBookId(key), key);
  }
  // A saved key read back gives the same skill.
  for (TJEnum id : {TJEnum::ZS_SJJF, TJEnum::ZS_LYQF, TJEnum::ZY_ZJXJ}) {
    // A build at level 3 holds three levels' experience, so the experience alone is enough to
    // restore the level. The identities cover both key forms: ZS_LYQF saves its name, the other
    // two a position.
    auto built = SkillFactory::BuildSkill(id, 3, 0);
    auto again = SkillFactory::CreateSkillByTextExp(db.ResolveSkillBookId(built->GetListKey()), built->GetExp());
    EXPECT_EQ(again->GetIdentity(), id);
    EXPECT_EQ(again->GetLevel(), 3);
  }
}

TEST(SkillFactoryBuild, LevelAndExperienceOnConstruction) {
  // With level and experience both 0 the skill starts with experience equal to its worth. That is
  // ten levels for this move and fifteen for the ZY art, where 10000 / 666 gives 15.
  auto sjjf = SkillFactory::BuildSkill(TJEnum::ZS_SJJF, 0, 0);
  EXPECT_EQ(sjjf->GetLevel(), 10);
  EXPECT_EQ(sjjf->GetExp(), sjjf->GetWorth());
  EXPECT_EQ(SkillFactory::BuildSkill(TJEnum::ZY_ZJXJ, 0, 0)->GetLevel(), 15);
  auto zjxj = SkillFactory::BuildSkill(TJEnum::ZY_ZJXJ, 1, 0);
  EXPECT_EQ(zjxj->GetWorth(), 10000);
  EXPECT_EQ(zjxj->GetExpPerLevel(), 666);

  EXPECT_EQ(SkillFactory::BuildSkill(TJEnum::ZS_SJJF, 5, 0)->GetLevel(), 5);
  auto capped = SkillFactory::BuildSkill(TJEnum::ZS_SJJF, 20, 0);
  EXPECT_EQ(capped->GetLevel(), 12);
  // Only the level read is capped at 12; the experience keeps all twenty levels' worth.
  EXPECT_EQ(capped->GetExp(), 20 * capped->GetExpPerLevel());

  const int per = sjjf->GetExpPerLevel();
  EXPECT_EQ(SkillFactory::BuildSkill(TJEnum::ZS_SJJF, 1, per + 7)->GetExp(), per + 7);
  // The requested level sets a floor: per - 1 is raised to one full level, while per + 7 above is
  // kept as given.
  EXPECT_EQ(SkillFactory::BuildSkill(TJEnum::ZS_SJJF, 1, per - 1)->GetExp(), per);
  // Level 0 sets no floor, so the experience stays below one level, yet the level still reads 1.
  auto low = SkillFactory::BuildSkill(TJEnum::ZS_SJJF, 0, per - 1);
  EXPECT_EQ(low->GetExp(), per - 1);
  EXPECT_EQ(low->GetLevel(), 1);
}

TEST(SkillFactoryBuild, SpecialAndPlainIdentities) {
  auto atqx = SkillFactory::BuildSkill(TJEnum::ZS_ATQX, 4, 0);
  EXPECT_NE(dynamic_cast<TJSkill*>(atqx.get()), nullptr);
  EXPECT_EQ(atqx->GetClassType(), SkillClassType::ZS);
  // Level 4 was asked for, so callers cannot count on getting the level they request.
  EXPECT_EQ(atqx->GetLevel(), 1);

  // The values lie just outside both ends of the range, on a row of kind None and below zero. Each
  // keeps its identity, but the requested level 3 is ignored.
  for (int v : {0, 159, static_cast<int>(TJEnum::ZS_CHJLZ), -3}) {
    auto plain = SkillFactory::BuildSkill(static_cast<TJEnum>(v), 3, 0);
    EXPECT_FALSE(plain->HasName());
    EXPECT_EQ(plain->GetLevel(), 1);
    EXPECT_EQ(static_cast<int>(plain->GetIdentity()), v);
    EXPECT_EQ(plain->GetExp(), 3000);
    EXPECT_TRUE(plain->GetListKey().empty());
  }
}

TEST(SkillFactoryBuild, NamesAndTheEmptySkill) {
  auto byName = SkillFactory::CreateSkillByText("三绝剑法", 5);
  EXPECT_EQ(byName->GetIdentity(), TJEnum::ZS_SJJF);
  EXPECT_EQ(byName->GetLevel(), 5);
  auto byExp = SkillFactory::CreateSkillByTextExp(std::string("三绝剑法"), 25000);
  EXPECT_EQ(byExp->GetExp(), 25000);
  // The level follows from the experience: 25000 reads as 5 only if one level costs from 4167 to
  // 5000.
  EXPECT_EQ(byExp->GetLevel(), 5);

  auto unknown = SkillFactory::CreateSkillByText("no such art", 3);
  EXPECT_EQ(unknown->GetIdentity(), TJEnum::None);
  EXPECT_EQ(TJEnumLookup::GetTJEnum(""), TJEnum::None);

  auto a = SkillFactory::CreateSkillByText(nullptr, 1);
  auto b = SkillFactory::CreateSkillByTextExp(nullptr, 9);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a.get(), SkillFactory::GetEmptySkill().get());
  EXPECT_EQ(a->GetWorth(), 0);
  EXPECT_EQ(a->GetIdentity(), TJEnum::None);
  EXPECT_TRUE(a->GetListKey().empty());
  // One holder's changes can't reach the others.
  a->SetExp(500);
  a->AddExp(1000);
  a->AddCharge(50.0f);
  a->SetPrimary(true);
  a->EvalHook1(SkillFactory::ConstantHook(4));
  a->SetListKey("k");
  // a and b are one object, so every setter called above has to leave the empty skill unchanged;
  // anything it kept would show here.
  EXPECT_EQ(b->GetExp(), 0);
  EXPECT_EQ(b->GetCharge(), 0.0f);
  EXPECT_FALSE(b->IsPrimary());
  EXPECT_EQ(b->EvalHook1(), 0);
  EXPECT_TRUE(b->GetListKey().empty());

  TJEnumLookup::ResetTable();
  // Lookups must keep working after a reset, so the table has to be filled again by the reset or
  // by the next lookup.
  EXPECT_EQ(TJEnumLookup::GetTJEnum("三绝剑法"), TJEnum::ZS_SJJF);
}

TEST(SkillFactoryBuild, WeaponKindTestsAndClassNames) {
  for (int v = 0; v <= 17; ++v) {
    const auto kind = static_cast<SkillEnum>(v);
    // The ranges are tied to the enumerators' numbers, so inserting one before 9 shifts them and
    // fails here.
    EXPECT_EQ(SkillFactory::IsWeaponSkillEnum(kind), v >= 2 && v <= 6) << v;
    EXPECT_EQ(SkillFactory::IsRangedSkillEnum(kind), v == 7 || v == 8) << v;
  }
  std::set<std::string> names;
  for (int v : {0, 1, 2, 7}) names.insert(SkillFactory::GetClassTypeName(static_cast<SkillClassType>(v)));
  EXPECT_EQ(names.size(), 4u);
}

TEST(SkillFactoryBuild, ConstantHooksSharedAndNoOwnershipCycle) {
  auto a = SkillFactory::BuildSkill(TJEnum::ZS_TYSQJ, 1, 0);  // H11 = 2
  auto b = SkillFactory::BuildSkill(TJEnum::ZS_ZHJ, 1, 0);    // H4 = 150
  EXPECT_EQ(a->EvalHook11(), 2);
  EXPECT_EQ(b->EvalHook4(), 150);
  // One callback object per constant, installed in every skill that uses it.
  auto c = SkillFactory::BuildSkill(TJEnum::ZS_QDLMZ, 1, 0);  // H11 = 2 too
  // Asking for the same constant again returns the same pointer, so callbacks are kept by value
  // and not made per call.
  EXPECT_EQ(a->GetHookCallback(11), SkillFactory::ConstantHook(2));
  EXPECT_EQ(c->GetHookCallback(11), a->GetHookCallback(11));
  // Formula hooks are per skill.
  EXPECT_NE(a->GetHookCallback(1), c->GetHookCallback(1));

  std::weak_ptr<Skill> weak = a;
  // a is the only owner, so this destroys the skill unless one of its hooks captured a shared_ptr
  // to it, which would keep the count above zero.
  a.reset();
  EXPECT_TRUE(weak.expired());  // hooks hold no owning reference back to their skill
}

// The list key is found once per identity and hooks go in without being evaluated: a later
// build of each identity still has the item catalogue's key, and the same hook values and
// text as the first.
TEST(SkillFactoryBuild, LaterBuildsMatchTheFirstAndTheCatalogue) {
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  for (int v = 0; v < kTJEnumCount; ++v) {
    SCOPED_TRACE(v);
    const TJEnum id = static_cast<TJEnum>(v);
    auto first = SkillFactory::BuildSkill(id, 3, 0);
    auto later = SkillFactory::BuildSkill(id, 3, 0);
    // This bare skill has nothing but the name, and its key comes straight from the item
    // catalogue, giving a reference that does not depend on which build of the identity came
    // first. Without a name it stays unconfigured.
    auto named = Skill::Create();
    if (first->HasName()) named->Configure(first->GetName(), 1.0f, 1, 0, 1);
    db.AssignSkillListKey(*named);
    EXPECT_EQ(later->GetListKey(), named->GetListKey());
    EXPECT_EQ(later->GetListKey(), first->GetListKey());
    for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(later->EvalHook(slot), first->EvalHook(slot)) << slot;
    EXPECT_EQ(later->GetDescription(), first->GetDescription());
  }
}

}  // namespace
}  // namespace game
