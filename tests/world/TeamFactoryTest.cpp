#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/Bag.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"
#include "skills/SkillFactory.h"
#include "world/PersonFactory.h"
#include "world/TeamFactory.h"

namespace game {
namespace {

TeamFactory& Teams() { return TeamFactory::GetTeamFactory(); }

TEST(TeamFactoryTest, TeamsFromIds) {
  auto three = Teams().MakeTeam(3, {"kl02"});
  ASSERT_EQ(three->members.size(), 3u);
  EXPECT_NE(three->members[0], three->members[1]);
  for (const auto& u : three->members) {
    EXPECT_EQ(u->unitId, "kl02");
    EXPECT_TRUE(u->chuZhan);
  }
  EXPECT_TRUE(Teams().MakeTeam(0, {"kl02", "kl03"})->members.empty());
  EXPECT_EQ(Teams().MakeTeam(5, {"kl02", "kl03"})->members.size(), 2u);
  auto named = Teams().MakeNamedTeam("擂台", {"kl02", "kl03"});
  EXPECT_EQ(named->teamName, "擂台");
  EXPECT_EQ(named->members[1]->unitId, "kl03");

  EXPECT_EQ(Teams().GetSectRoster(std::string(SectMgr::kSectKeys[3])), nullptr);  // the masters' sect
  EXPECT_EQ(Teams().GetSectRoster(""), nullptr);
  Teams().keyedLists["k"] = {"a", "b", "a"};
  Teams().RemoveFromList("k", "a");
  Teams().RemoveFromList("none", "a");
  EXPECT_EQ(Teams().keyedLists["k"], (std::vector<std::string>{"b", "a"}));
}

TEST(TeamFactoryTest, StarterBooks) {
  engine::Random::Global().Seed(11);
  const std::string nuBook = Teams().GetStarterBook(SkillEnum::Nu, 1);
  std::set<std::string> normal, any;
  for (int i = 0; i < 200; ++i) {
    normal.insert(Teams().GetStarterBook(SkillEnum::Normal, 1));
    any.insert(Teams().GetRandomStarterBook(1));
  }
  EXPECT_EQ(normal.size(), 5u);
  EXPECT_EQ(normal.count(nuBook), 0u);
  EXPECT_EQ(any.size(), 6u);

  UnitData person;
  for (TJEnum id : {TJEnum::ZS_JFJF, TJEnum::ZS_SJJF, TJEnum::ZS_CYJF})
    person.LearnSkill(SkillFactory::CreateSkillByText(SkillCatalogue::NameOf(id), 1));
  Teams().GiveStarterBooks(person);
  ASSERT_TRUE(person.bag);
  const std::string jianBook = Teams().GetStarterBook(SkillEnum::Jian, 1);
  EXPECT_TRUE(person.bag->FindItemInList4Alt(jianBook, 3)) << jianBook;
  // A person that has a bag is left alone.
  auto bag = person.bag;
  Teams().GiveStarterBooks(person);
  EXPECT_EQ(person.bag, bag);
}

}  // namespace
}  // namespace game
