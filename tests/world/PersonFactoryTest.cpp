#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameCtl.h"
#include "data/UnitData.h"
#include "support/SceneHeld.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {
namespace {

class PersonFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override { SectMgr::GetInstanceSect().LoadUnitValuesJson("{}"); }
  void TearDown() override {
    SectMgr::GetInstanceSect().LoadUnitValuesJson("{}");
    Factory().SetGameCtl(nullptr);
  }
  static PersonFactory& Factory() { return PersonFactory::GetPersonFactory(); }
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
  SectMgr::GetInstanceSect().LoadUnitValuesJson(R"({"li_jy": "350", "bad_one": "x", ")" + hero + R"(": "900"})");

  auto plain = Factory().MakePerson("li_jy", "", 0, -1);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->unitId, "li_jy");
  EXPECT_EQ(plain->favour, 350);
  EXPECT_EQ(Factory().MakePerson("bad_one", "", 0, -1)->favour, UnitData().favour);

  auto made = Factory().MakePerson(hero, "", 0, -1);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->unitId, hero);
  EXPECT_TRUE(made->isPlayerUnit);
  EXPECT_EQ(made->favour, UnitData().favour);
  // Two calls give two separate persons.
  EXPECT_NE(Factory().MakePerson(hero, "", 0, -1), made);
}

}  // namespace
}  // namespace game
