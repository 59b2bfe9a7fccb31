/*
 * Checks how TeamFactory turns a count and a list of ids into a team, and how it looks up and
 * edits its lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Team.h"
#include "data/UnitData.h"
#include "world/SectMgr.h"
#include "world/TeamFactory.h"

namespace game {
namespace {

TeamFactory& Teams() { return TeamFactory::GetTeamFactory(); }

TEST(TeamFactoryTest, TeamsFromIds) {
  // A single id is repeated up to the count, with a separate unit for each place.
  auto three = Teams().MakeTeam(3, {"kl02"});
  ASSERT_EQ(three->members.size(), 3u);
  EXPECT_NE(three->members[0], three->members[1]);
  for (const auto& u : three->members) {
    EXPECT_EQ(u->unitId, "kl02");
    EXPECT_TRUE(u->chuZhan);
  }
  EXPECT_TRUE(Teams().MakeTeam(0, {"kl02", "kl03"})->members.empty());
  // Two ids are not repeated to reach 5.
  EXPECT_EQ(Teams().MakeTeam(5, {"kl02", "kl03"})->members.size(), 2u);

  EXPECT_EQ(Teams().GetSectRoster(std::string(SectMgr::kSectKeys[3])), nullptr);  // the masters' sect
  EXPECT_EQ(Teams().GetSectRoster(""), nullptr);
  Teams().keyedLists["k"] = {"a", "b", "a"};
  Teams().RemoveFromList("k", "a");
  Teams().RemoveFromList("none", "a");
  // One call removes just the first match, and an unknown list name is ignored.
  EXPECT_EQ(Teams().keyedLists["k"], (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace game
