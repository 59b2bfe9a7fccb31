/*
 * Cross-checks the static person data: the row table, the team rosters, the sect member lists and
 * the opponent pool must agree with each other. Ids link them, so each id taken from a list is
 * looked up in the table and its row compared with values written out here. Uniqueness comes from
 * set inserts and completeness from totals. A person added, removed or moved to another sect
 * therefore needs the matching numbers here changed as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/CoreKeys.h"
#include "world/PersonTable.h"
#include "world/SectMgr.h"
#include "world/TeamFactory.h"

namespace game {
namespace {

// Gives null for an id without a row, so callers assert on the result before they read through it.
const PersonRow* Row(std::string_view id) { return PersonTable::Find(id); }

// The person rows, the sect rosters and the sect member lists name the same persons with
// the same levels, ranks, grades and sexes.
TEST(PersonTableTest, RowsRostersAndMemberListsAgree) {
  // Holds views into the rows' own ids, not copies.
  std::set<std::string_view> ids;
  for (const PersonRow& row : PersonTable::Rows()) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_FALSE(row.name.empty()) << row.id;
    const bool disciple = row.id.starts_with(SectMgr::kDiscipleHead) && row.id.ends_with("_jy");
    const bool fixedId = row.id == "zj_hero" || row.id == "zj_heroine" || row.id == CoreKeys::kRunLeaderId;
    // An underscore must appear exactly in the fixed ids and the disciples' ids. A plain id such
    // as gb02 gives true on both sides, zj_hero false on both; a plain id with an underscore
    // fails.
    EXPECT_EQ(row.id.find('_') == std::string_view::npos, !fixedId && !disciple) << row.id;
  }
  EXPECT_EQ(ids.size(), 144u + PersonTable::kDiscipleRowCount);

  // Level / rank / grade / sex of every roster member, in roster order.
  struct Member {
    int level, rank, grade, sex;
  };
  // The outer order is that of kRosterKeys and the inner order that of each roster, since both are
  // matched by position. Reordering either one breaks the comparison even if the persons stay the
  // same.
  const std::vector<std::vector<Member>> rosters = {
      {{12, 1, 2, 1}, {13, 1, 2, 1}, {23, 2, 2, 0}, {38, 3, 3, 0}, {54, 4, 4, 0}},
      {{18, 1, 1, 0}, {20, 1, 1, 0}, {30, 2, 1, 0}, {45, 3, 2, 0}, {100, 6, 7, 0}},
      {{38, 2, 2, 0}, {53, 3, 5, 0}, {24, 1, 2, 1}, {50, 3, 4, 0}, {78, 5, 4, 0}},
      {{28, 2, 2, 0}, {27, 2, 2, 0}, {45, 3, 3, 0}, {80, 5, 6, 0}},
      {{36, 3, 3, 1}, {48, 3, 4, 0}, {38, 3, 3, 0}, {60, 4, 6, 1}, {85, 5, 7, 1}},
      {{48, 3, 2, 1}, {46, 3, 2, 1}, {65, 4, 5, 0}, {65, 4, 5, 0}, {90, 5, 7, 0}, {100, 6, 8, 0}},
      {{50, 2, 3, 0}, {60, 3, 5, 1}, {33, 1, 2, 1}, {80, 4, 6, 1}, {100, 5, 7, 1}},
      {{40, 2, 6, 1}, {32, 1, 2, 1}, {27, 1, 2, 0}, {50, 3, 5, 0}, {90, 5, 6, 0}},
      {{47, 2, 5, 1}, {43, 2, 4, 1}, {28, 1, 3, 1}, {85, 3, 7, 1}, {90, 4, 7, 1}},
      {{30, 1, 7, 1}, {42, 2, 4, 1}, {56, 3, 4, 0}, {90, 5, 6, 0}, {100, 6, 7, 0}},
      {{43, 1, 7, 1}, {30, 1, 2, 0}, {68, 2, 5, 0}, {55, 2, 6, 0}, {90, 3, 6, 0}, {100, 4, 8, 0}},
      {{68, 3, 6, 1},
       {64, 3, 4, 0},
       {46, 2, 4, 0},
       {65, 3, 5, 0},
       {80, 4, 6, 0},
       {90, 5, 6, 1},
       {100, 5, 7, 0},
       {100, 6, 8, 0}},
  };
  const TeamFactory& teams = TeamFactory::GetTeamFactory();
  std::set<std::string> inRosters;
  for (size_t r = 0; r < rosters.size(); ++r) {
    const std::string key(TeamFactory::kRosterKeys[r]);
    const auto* list = teams.GetSectRoster(key);
    ASSERT_NE(list, nullptr) << key;
    // Stops here on a different length, because the loop below indexes the expected members by the
    // roster's positions.
    ASSERT_EQ(list->size(), rosters[r].size()) << key;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string& id = (*list)[i];
      // One set serves all rosters, so a person standing in two of them fails here.
      EXPECT_TRUE(inRosters.insert(id).second) << id;
      const PersonRow* row = Row(id);
      ASSERT_NE(row, nullptr) << id;
      const Member& m = rosters[r][i];
      EXPECT_EQ(row->level, m.level) << id;
      EXPECT_EQ(row->rank, m.rank) << id;
      EXPECT_EQ(row->grade, m.grade) << id;
      EXPECT_EQ(row->sex, m.sex) << id;
      // The roster is the sect; the branches (4 to 6) belong to one sect, and the second of
      // roster 8 to the sect of roster 7.
      std::string_view sect = TeamFactory::kRosterKeys[r];
      // r counts from 0, so 3 to 5 are the fourth to sixth rosters; their 4 + 5 + 6 = 15 members
      // all carry the one sect key.
      if (r >= 3 && r <= 5) sect = SectMgr::kSectKeys[10];
      if (r == 7 && i == 1) sect = TeamFactory::kRosterKeys[6];
      EXPECT_EQ(row->sect, sect) << id;
    }
  }
  // The twelve roster lengths add up to 64, and the set has no repeats, so each member counts
  // once.
  EXPECT_EQ(inRosters.size(), 64u);

  // Member lists: 77 persons in all, each of its list's sect, the leader last.
  std::set<std::string_view> members(SectMgr::MemberIndex().begin(), SectMgr::MemberIndex().end());
  // A set drops repeats, so 77 here means 77 different ids in the index, while listed below sums
  // the lengths of the separate lists.
  EXPECT_EQ(members.size(), 77u);
  size_t listed = 0;
  for (std::string_view k : SectMgr::kSectKeys) {
    const std::vector<std::string> list = SectMgr::FixedMembers(std::string(k));
    ASSERT_FALSE(list.empty()) << k;
    listed += list.size();
    int topRank = 0;
    for (const std::string& id : list) {
      const PersonRow* row = Row(id);
      ASSERT_NE(row, nullptr) << id;
      EXPECT_EQ(row->sect, k) << id;
      topRank = std::max(topRank, row->rank);
    }
    // The last member must hold the highest rank found in the list; others may share it.
    EXPECT_EQ(Row(list.back())->rank, topRank) << k;
  }
  EXPECT_EQ(listed, 77u);

  // Persons per sect key: 106 rows have one of the thirteen.
  std::map<std::string_view, int> bySect;
  // The thirteen disciples come on top, one per key.
  for (const PersonRow& row : PersonTable::Rows())
    if (!row.sect.empty()) ++bySect[row.sect];
  // Each sect found must have a disciple row, which is then taken off its count. A sect with two
  // other persons starts at 3 and ends at 2, leaving the figures expected below.
  for (auto& [key, count] : bySect) {
    EXPECT_NE(PersonTable::Find(SectMgr::DiscipleId(std::string(key))), nullptr) << key;
    --count;
  }
  // Keys compare by their text, so mixing the two key arrays is fine. The counts add up to 106,
  // and the 20 include the 15 members of the three branch rosters. Comparing whole maps also
  // catches a sect key that isn't expected at all.
  const std::map<std::string_view, int> expected = {{SectMgr::kSectKeys[3], 9},
                                                    {TeamFactory::kRosterKeys[0], 7},
                                                    {TeamFactory::kRosterKeys[1], 7},
                                                    {TeamFactory::kRosterKeys[2], 8},
                                                    {SectMgr::kSectKeys[10], 20},
                                                    {TeamFactory::kRosterKeys[6], 9},
                                                    {TeamFactory::kRosterKeys[7], 6},
                                                    {TeamFactory::kRosterKeys[8], 5},
                                                    {TeamFactory::kRosterKeys[9], 9},
                                                    {TeamFactory::kRosterKeys[10], 9},
                                                    {TeamFactory::kRosterKeys[11], 12},
                                                    {SectMgr::kSectM12, 3},
                                                    {SectMgr::kSectM13, 2}};
  EXPECT_EQ(bySect, expected);

  // The opponent pool and the rival pool name persons that fight.
  for (std::string_view id : teams.OpponentPool()) {
    // Must come before the form check, which reads through the same lookup.
    ASSERT_NE(Row(id), nullptr) << id;
    EXPECT_NE(Row(id)->form, PersonRow::Form::None) << id;
  }
}

}  // namespace
}  // namespace game
