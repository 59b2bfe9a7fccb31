/*
 * Checks that a player's hero can be written as an enciphered text and read back, that unusable
 * texts give null, and that extreme values are brought into bounds on reading. BuildHeroRecordText
 * gathers the nickname from the preferences and the rest from PlayerData; HeroRecordFromJson
 * rebuilds a record that carries a PlayerData of its own. Texts made by hand are enciphered like
 * real ones, so they get past deciphering and reach the check they are meant for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/StringCipher.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SkillSlotData.h"
#include "data/UnitData.h"
#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "skills/Skill.h"
#include "support/GameReset.h"
#include "world/HeroRecord.h"
#include "world/PersonFactory.h"
#include "world/PersonTable.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

class HeroRecordTest : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Prefs::Get().SetString(HeroRecord::kNicknameSetting, "远方来客");
    player.hero = PersonFactory::GetPersonFactory().MakePerson(PersonFactory::kHeroId, "", 0, -1);
    player.hero->SetLevel(40);
    player.hero->atkPoints = 321;
    follower = std::string(PersonTable::Rows()[1].id);
    // The second id has no row in the person table; the reader drops it, though the writer still
    // counts its power.
    player.followerIds = {follower, "nobody_known"};
    player.AddStoredIntI(4);  // scaling 5
    for (int i = 0; i < 7; ++i) {
      auto slot = std::make_shared<SkillSlotData>(&player);
      slot->exp = 100 + i;
      slot->SetBonusValue(0, i);
      slot->SetBonusValue(4, 2 * i);
      player.skillSlots.push_back(slot);
    }
  }

  // A record text around the given members, as another player's client would send it.
  static std::string Encipher(const Json& obj) {
    return StringCipher::EncryptText(Utils::ToJson(obj), StringCipher::DefaultKey()).value();
  }
  // The hero is JSON text stored as a string inside the outer JSON, as are the followers and
  // mastery rows. This is the smallest set of members that reads back, and it captures the hero as
  // he is at the call.
  Json HeroMembers() { return {{HeroRecord::kHeroKey, Utils::ToJson(player.hero->ToHashtable(true))}}; }

  PlayerData player;
  std::string follower;
};

TEST_F(HeroRecordTest, WrittenTextReadsBackWithTheReadersRank) {
  const std::string text = HeroRecord::BuildHeroRecordText(player, 77);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("远方来客"), std::string::npos);  // enciphered
  auto r = HeroRecord::HeroRecordFromJson(text, 9);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->nickname, "远方来客");
  ASSERT_NE(r->hero, nullptr);
  // Comparing the serialised forms covers all saved fields of the hero at once, not just the few
  // checked by name.
  EXPECT_EQ(Utils::ToJson(r->hero->ToHashtable(true)), Utils::ToJson(player.hero->ToHashtable(true)));
  EXPECT_EQ(r->hero->GetLevel(), 40);
  EXPECT_EQ(r->followerIds, std::vector<std::string>{follower});  // unknown ids dropped
  EXPECT_EQ(r->GetHeroLevel(), 5);
  EXPECT_EQ(r->player->GetStoredInt27(), 5);
  const int heroPower = player.hero->GetCombatPower();
  // The power is summed when the text is written, with the hero counted twice. The unknown
  // follower is therefore included here, although the reader has removed it from followerIds.
  EXPECT_EQ(r->GetHeroValueL(),
            2 * heroPower + PersonFactory::GetPersonFactory().MakePerson(follower, "", 0, -1)->GetCombatPower() +
                PersonFactory::GetPersonFactory().MakePerson("nobody_known", "", 0, -1)->GetCombatPower());
  EXPECT_EQ(r->GetHeroValueM(), 9);
  EXPECT_EQ(r->GetHeroChallengeTier(), 0);
  r->SetHeroChallengeTier(2);
  EXPECT_EQ(r->GetHeroChallengeTier(), 2);
  EXPECT_TRUE(r->equipment.empty());

  ASSERT_EQ(r->masteryRows.size(), 7u);
  ASSERT_EQ(r->player->skillSlots.size(), 7u);
  const auto& slots = r->player->skillSlots;
  // The weapon kind is not taken from the slot but given by position, and there are kinds for the
  // first six.
  EXPECT_EQ(slots[0]->weaponKind, SkillEnum::Jian);
  EXPECT_EQ(slots[5]->weaponKind, SkillEnum::Nu);
  EXPECT_EQ(slots[6]->weaponKind, SkillEnum::Normal);  // the seventh gets no kind
  EXPECT_TRUE(slots[6]->slotName.empty());
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(slots[i]->exp, 100 + i);
    EXPECT_EQ(slots[i]->GetBonusValue(0), i);
    EXPECT_EQ(slots[i]->GetBonusValue(4), 2 * i);
  }
}

TEST_F(HeroRecordTest, BadTextsGiveNoRecord) {
  // The texts fail at successive stages: deciphering, parsing, the outer type, the missing hero,
  // and then the hero's own text.
  const std::string cases[] = {
      "",
      "not base64 at all!",
      StringCipher::EncryptText("{not json", StringCipher::DefaultKey()).value(),
      Encipher(Json::array({1, 2})),
      Encipher({{HeroRecord::kNicknameKey, "x"}}),  // no hero
      Encipher({{HeroRecord::kHeroKey, "[1]"}}),
      Encipher({{HeroRecord::kHeroKey, "{"}}),
      // Nested past the bound, the record or its hero's text: refused before it is walked.
      *StringCipher::EncryptText(R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
                                 StringCipher::DefaultKey()),
      Encipher({{HeroRecord::kHeroKey, std::string(100000, '[') + std::string(100000, ']')}}),
  };
  for (const std::string& text : cases) EXPECT_EQ(HeroRecord::HeroRecordFromJson(text, 1), nullptr) << text;

  // Starts from members that would read back, so the bad row alone is the cause. A damaged
  // optional list rejects the whole record instead of being skipped.
  Json badRow = HeroMembers();
  badRow[HeroRecord::kMasteryKey] = R"(["1|2|x"])";
  EXPECT_EQ(HeroRecord::HeroRecordFromJson(Encipher(badRow), 1), nullptr);
  Json badFollowers = HeroMembers();
  badFollowers[HeroRecord::kFollowersKey] = R"({"a":1})";
  EXPECT_EQ(HeroRecord::HeroRecordFromJson(Encipher(badFollowers), 1), nullptr);
}

TEST_F(HeroRecordTest, ReadRecordIsHeldToBounds) {
  Json members = HeroMembers();
  // Level 999, absurd stats, and a skill far past its cap.
  player.hero->exp = 998 * UnitData::expPerLevel;
  player.hero->atkPoints = -50;
  player.hero->wuXing = 5000;
  player.hero->profDao = 2000000000;
  ASSERT_FALSE(player.hero->allZsSkills.empty());
  player.hero->allZsSkills.front()->SetExpForLevel(40);
  // Written again because the members above were captured before the hero was changed.
  members[HeroRecord::kHeroKey] = Utils::ToJson(player.hero->ToHashtable(true));
  members[HeroRecord::kScalingKey] = 1000000;
  members[HeroRecord::kPowerKey] = -7;
  Json followers = Json::array();
  // The same known id 500 times: duplicates are kept, so the size limit alone shortens the list.
  for (int i = 0; i < 500; ++i) followers.push_back(follower);
  members[HeroRecord::kFollowersKey] = Utils::ToJson(followers);
  Json rows = Json::array();
  for (int i = 0; i < 50; ++i) rows.push_back("1|1|1|1|1|1");
  members[HeroRecord::kMasteryKey] = Utils::ToJson(rows);

  auto r = HeroRecord::HeroRecordFromJson(Encipher(members), 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->hero->GetLevel(), UnitData::kLevelMax);
  EXPECT_LE(r->hero->exp, (UnitData::kLevelMax - 1) * UnitData::expPerLevel);
  EXPECT_EQ(r->hero->atkPoints, 0);
  EXPECT_EQ(r->hero->wuXing, UnitData::kWuXingCap);
  EXPECT_EQ(r->hero->profDao, 10000000);
  for (const auto& s : r->hero->allZsSkills) EXPECT_LE(s->GetLevel(), HeroRecord::kMaxSkillLevel);
  EXPECT_EQ(r->GetHeroLevel(), HeroRecord::kMaxScaling);
  EXPECT_EQ(r->GetHeroValueL(), 0);
  EXPECT_EQ(r->followerIds.size(), HeroRecord::kMaxFollowers);
  // The fixture's player has seven slots; a limit below that would cut rows from an ordinary
  // record.
  EXPECT_GE(HeroRecord::kMaxMasteryRows, 7u);
  EXPECT_EQ(r->masteryRows.size(), HeroRecord::kMaxMasteryRows);
  EXPECT_EQ(r->player->skillSlots.size(), HeroRecord::kMaxMasteryRows);

  // Absent members: scaling held to 1, no nickname, empty lists.
  auto bare = HeroRecord::HeroRecordFromJson(Encipher(HeroMembers()), 3);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetHeroLevel(), 1);
  EXPECT_EQ(bare->nickname, "");
  EXPECT_TRUE(bare->followerIds.empty());
  EXPECT_TRUE(bare->masteryRows.empty());
  EXPECT_EQ(bare->GetHeroValueL(), 0);
}

}  // namespace
}  // namespace game
