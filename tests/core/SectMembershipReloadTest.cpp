// A person won over to the hero's sect, or sent away from it, is still so after the game is
// saved and loaded at a new start: for a sect of the sect list (its member list) and for a
// sect outside it (the player's roster).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BtlNpc.h"
#include "core/GameCtlTestSupport.h"
#include "data/UnitData.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

class SectMembershipReload : public GameCtlFixture {
 protected:
  // A person on the battle map, as the home's posts make one.
  static BtlNpc* Npc(GameCtl* ctl, const std::string& id) {
    auto* npc = engine::Object::Create(id, ctl->GetObject())->AddComponent<BtlNpc>();
    npc->btlCtl = ctl->btlCtl;
    npc->mUnit = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
    npc->npcName = id;
    return npc;
  }
  GameCtl* SaveAndStartAgain() {
    SaveFile::GetInstanceSave().SaveGame(false);
    Restart();
    return LoadGame();
  }
  static bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
  // Where the game finds the hero's members: the sect's list, or the roster outside it.
  static bool IsHerosMember(GameCtl* ctl, const std::string& id) {
    const std::string sect = ctl->GetPlayerUnit()->menPai;
    if (!SectMgr::IsSectName(sect)) return Holds(ctl->playerData->teamIds, id);
    return Holds(SectMgr::GetInstanceSect().GetSectMembers(sect), id) &&
           PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1)->menPai == sect;
  }
};

TEST_F(SectMembershipReload, ARecruitAndADismissalOutlastAQuitAndAStartAgain) {
  const std::string from(SectMgr::kSectKeys[1]);
  const std::string id = SectMgr::FixedMembers(from).front();
  for (const std::string& sect : {std::string(SectMgr::kSectKeys[0]), std::string(SectMgr::kSectM12)}) {
    SCOPED_TRACE(sect);
    Restart();
    engine::Prefs::Get().DeleteAll();
    GameCtl* ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    ctl->GetPlayerUnit()->menPai = sect;
    ctl->GetPlayerUnit()->sectRank = 4;
    Npc(ctl, id)->RecruitNpc();
    ASSERT_TRUE(IsHerosMember(ctl, id));

    ctl = SaveAndStartAgain();
    ASSERT_NE(ctl, nullptr);
    ASSERT_EQ(ctl->GetPlayerUnit()->menPai, sect);
    EXPECT_TRUE(IsHerosMember(ctl, id));
    EXPECT_FALSE(Holds(SectMgr::GetInstanceSect().GetSectMembers(from), id));

    Npc(ctl, id)->DismissNpc();
    ASSERT_FALSE(IsHerosMember(ctl, id));
    ctl = SaveAndStartAgain();
    ASSERT_NE(ctl, nullptr);
    EXPECT_FALSE(IsHerosMember(ctl, id));
    if (SectMgr::IsSectName(sect)) {
      // Back in the sect of her row, and made as one of it.
      EXPECT_TRUE(Holds(SectMgr::GetInstanceSect().GetSectMembers(from), id));
      EXPECT_EQ(PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1)->menPai, from);
    }
  }
}

// Lists the save holds are read with bounds; a list that is not taken leaves the fixed one.
TEST_F(SectMembershipReload, ASavedMemberListIsTakenOnlyWhenItIsAListOfIds) {
  const std::string key(SectMgr::kSectKeys[2]);
  const std::vector<std::string> fixed = SectMgr::FixedMembers(key);
  const std::string longId(SectInfo::kMaxSavedIdBytes + 1, 'a');
  struct Case {
    nlohmann::ordered_json members;
    bool taken;
  };
  const Case cases[] = {
      {nlohmann::ordered_json::array({fixed.back()}), true},
      {nlohmann::ordered_json::array(), true},
      {nlohmann::ordered_json::array({fixed.back(), 3}), false},
      {nlohmann::ordered_json::array({"", fixed.back()}), false},
      {nlohmann::ordered_json::array({fixed.back(), fixed.back()}), false},
      {nlohmann::ordered_json::array({longId}), false},
      {nlohmann::ordered_json(std::vector<std::string>(SectInfo::kMaxSavedMembers + 1, "x")), false},
      {"not a list", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members.dump());
    nlohmann::ordered_json record = {{SectInfo::kKeyPower, 500}, {SectInfo::kKeyMembers, c.members}};
    auto info = SectInfo::SectInfoFromTable(key, &record);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->power, 500);
    const std::vector<std::string> expected = c.taken ? c.members.get<std::vector<std::string>>() : fixed;
    EXPECT_EQ(*info->BuildSectMemberTable(), expected);
  }
  // The fixed list is not written; a changed one is, and reads back.
  auto fresh = SectInfo::Construct(key);
  fresh->BuildSectMemberTable();
  EXPECT_FALSE(nlohmann::ordered_json::parse(fresh->SectInfoToJson()).contains(SectInfo::kKeyMembers));
  fresh->BuildSectMemberTable()->pop_back();
  const nlohmann::ordered_json written = nlohmann::ordered_json::parse(fresh->SectInfoToJson());
  auto back = SectInfo::SectInfoFromTable(key, &written);
  EXPECT_EQ(*back->BuildSectMemberTable(), *fresh->BuildSectMemberTable());
}

}  // namespace
}  // namespace game::test
