// A sect member's level follows the level of its sect's home city on the game's own map.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameCtlTestSupport.h"
#include "data/UnitData.h"
#include "world/CtyInfo.h"
#include "world/PersonFactory.h"

namespace game::test {
namespace {

class SectCityLevelTest : public GameCtlFixture {};

TEST_F(SectCityLevelTest, AMembersLevelRisesWithItsSectsHomeCity) {
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  // 星宿派's home city, named by the sect's key; xx01 is a level-12 member of grade 2.
  const std::string sect = "星宿派";
  const std::shared_ptr<CtyInfo> home = ctl->FindMapCityInfo(sect);
  ASSERT_NE(home, nullptr);
  PersonFactory& factory = PersonFactory::GetPersonFactory();
  struct Case {
    int cityLevel;
    int memberLevel;
  };
  // s = level + 1; 12 + int(0.4 s + (1 - 12/220) (2 s + 15)) (s - 1).
  for (const Case c : {Case{0, 12}, Case{1, 30}, Case{3, 81}}) {
    home->level = c.cityLevel;
    EXPECT_EQ(factory.MakePerson("xx01", "", 0, -1)->GetLevel(), c.memberLevel) << "city level " << c.cityLevel;
  }
  // The caller's step does not count for a member with a sect; -1 still gives the row.
  EXPECT_EQ(factory.MakePerson("xx01", "", 9, -1)->GetLevel(), 81);
  EXPECT_EQ(factory.MakePerson("xx01", "", -1, -1)->GetLevel(), 12);
}

}  // namespace
}  // namespace game::test
