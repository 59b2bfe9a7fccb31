// The sweep of a city: its offer, refusals, payment, defeated persons and finds.

#include <gtest/gtest.h>

#include "core/Utils.h"
#include "story/TaskTestSupport.h"
#include "world/CityItem.h"
#include "world/CtyInfo.h"

namespace game::test {
namespace {

// 洛阳's description: two enemies, two common finds, one rare find.
const char* const kCity = "洛阳";

// Works on a lone city node with its own record, placed in no map or city table. It starts at
// level 1 with room 6, the smallest room these tests see accepted.
class CitySweepTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    Utils::ResetSharedRandom(5);
    city = canvas->CreateChild("city")->AddComponent<CityItem>();
    city->ctyInfo = std::make_shared<CtyInfo>();
    city->ctyInfo->name = kCity;
    city->ctyInfo->level = 1;
    SetRoom(6);
  }
  // Room is the free part of the stock, so it is set through the stock. Set the record's name
  // first, because the cap can depend on it.
  void SetRoom(int room) { city->ctyInfo->stock = city->ctyInfo->GetStockCap() - room; }
  std::string TipText() { return ctl->tipLayout->ContentText(); }
  bool Offered() const { return city->sweepOffer.has_value(); }

  CityItem* city = nullptr;
};

TEST_F(CitySweepTest, PricesAndDaysFollowTheRoomAndTheNodeLevel) {
  struct Case {
    int room, lv, priceA, priceB, days;
  };
  // Both rows fit 160 × room × lv for the first price, 4.5 × room × lv for the second and room / 2
  // + 1 for the days: 160 × 10 × 2 = 3200, 4.5 × 20 = 90, 5 + 1 = 6.
  for (const Case& c : {Case{6, 1, 960, 27, 4}, Case{10, 2, 3200, 90, 6}}) {
    const CityItem::SweepOffer offer = CityItem::MakeSweepOffer(c.room, c.lv);
    EXPECT_EQ(offer.priceA, c.priceA) << c.room;
    EXPECT_EQ(offer.priceB, c.priceB) << c.room;
    EXPECT_EQ(offer.days, c.days) << c.room;
  }
}

TEST_F(CitySweepTest, ASmallRoomALevelZeroCityOrOneWithoutADescriptionIsRefused) {
  struct Case {
    const char* name;
    int room, level;
    std::string cityName;
    std::string_view tipPart;
  };
  // Each row breaks one condition and keeps the other two, so the tip shows which check refused.
  const Case cases[] = {
      {"room 5", 5, 1, kCity, CityItem::kSweepRoomTip},
      {"level 0", 12, 0, kCity, CityItem::kSweepLevelArg},
      {"no description", 12, 1, "无名村", CityItem::kSweepNoTextTip},
  };
  for (const Case& c : cases) {
    city->ctyInfo->name = c.cityName;
    city->ctyInfo->level = c.level;
    SetRoom(c.room);
    city->OfferSweep();
    EXPECT_FALSE(Offered()) << c.name;
    EXPECT_NE(TipText().find(std::string(c.tipPart)), std::string::npos) << c.name << ": " << TipText();
  }
  city->ctyInfo->name = kCity;
  city->ctyInfo->level = 1;
  SetRoom(6);
  city->OfferSweep();
  EXPECT_TRUE(Offered());
  EXPECT_EQ(city->sweepOffer->priceA, 960);
}

TEST_F(CitySweepTest, ShortResourcesRefuseTheChoiceAndCancelEndsTheOffer) {
  city->OfferSweep();
  // Both amounts are one below the prices for room 6 at level 1, 960 and 27. A refused choice
  // leaves the offer open, which is why the second choice can still be tried.
  Player().resSw = 959;
  Player().coins = 26;
  city->OnSweepChoice(1);
  EXPECT_NE(TipText().find(std::string(CityItem::kShortRes2Tip)), std::string::npos);
  city->OnSweepChoice(2);
  EXPECT_NE(TipText().find(std::string(CityItem::kShortRes5Tip)), std::string::npos);
  EXPECT_EQ(city->ctyInfo->GetStockRoom(), 6);  // nothing swept
  city->OnSweepChoice(0);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Player().resSw, 959);
}

TEST_F(CitySweepTest, WithPerZeroEveryEnemyIsListedAndNoExperienceIsGained) {
  const std::vector<std::string> enemies = {"a", "b", "c", "d", "e", "f", "g"};
  const int exp = ctl->GetPlayerUnit()->exp;
  std::string report;
  // Six shared among seven enemies is 0 each in whole numbers. The enemies must still appear in
  // the report, with ×0.
  EXPECT_EQ(city->DefeatSweepPersons(enemies, 6, report), 0);
  for (const std::string& e : enemies) {
    EXPECT_NE(report.find(std::string(CityItem::kDefeatedLabel) + e + "×0"), std::string::npos) << e;
  }
  EXPECT_EQ(ctl->GetPlayerUnit()->exp, exp);
  report.clear();
  // An empty list leaves nothing to divide by, so it has to be handled before any sharing out.
  EXPECT_EQ(city->DefeatSweepPersons({}, 6, report), 0);  // no enemies: nobody defeated
  EXPECT_TRUE(report.empty());
}

// The city's enemies are the persons of their own rows: each defeat brings experience.
TEST_F(CitySweepTest, DefeatedEnemiesAreTheirRowsPersonsAndBringExperience) {
  Player().powerTier = 1;
  std::string report;
  EXPECT_GT(city->DefeatSweepPersons({"tpl_山贼_dizi", "zbing03"}, 4, report), 0);
  EXPECT_NE(report.find(CityItem::kExpLabel), std::string::npos) << report;
}

TEST_F(CitySweepTest, ASweepPaysEvenWhenShortFillsTheStockAndTasksTakeTheFinds) {
  auto task = Held("收集", kCity);
  task->SetKeyTargets({"馒头|999", "金疮药|999", "铁剑|999"});
  Player().resSw = 960;
  city->OfferSweep();
  city->OnSweepChoice(1);  // no time panel: the days pass at once
  EXPECT_EQ(city->ctyInfo->GetStockRoom(), 0);
  // The price takes all 960, and the finds of the sweep may bring back up to 240 of the same
  // resource.
  EXPECT_LE(Player().resSw, 960 - 960 + 240);
  const std::string report = TipText();
  // Finds taken wholly by the task still show with their count (level 1: 2 per draw).
  EXPECT_NE(report.find("馒头×"), std::string::npos) << report;
  EXPECT_EQ(Saved().size(), 1u);
  city->OfferSweep();
  EXPECT_FALSE(Offered());  // room 0 now

  SetRoom(6);
  city->OfferSweep();
  const int others = Player().resMc + Player().resYc;
  Player().resSw = 0;  // fell during the days
  // Called directly because OnSweepChoice would refuse a player with 0. The price is taken at the
  // end without asking again, so the balance goes negative, but never below −960.
  city->FinishSweep(1);
  EXPECT_LT(Player().resSw, 0);
  EXPECT_GE(Player().resSw, -960);
  EXPECT_GT(Player().resMc + Player().resYc, others);
}

TEST_F(CitySweepTest, DropsWeighTheFirstCommonIdMostAndAddTheLevelPlusOne) {
  const auto none = city->RollSweepDrops("", 0, "", 0);
  EXPECT_TRUE(none.empty());
  std::map<std::string, int> total;
  // 600 common draws at weights 5, 4 and 3 of 12 give x about 250 and z about 150, a gap wide
  // enough for a random test. The rare id averages 200 × 2 × 2 / 2 = 400, and the bounds below are
  // 200 and 600.
  for (int i = 0; i < 200; ++i) {
    for (const auto& [id, n] : city->RollSweepDrops("x、y、z", 3, "r", 2)) total[id] += n;
  }
  // Weights 5, 4, 3; each count is a multiple of level + 1 = 2; rare about half the time.
  EXPECT_GT(total["x"], total["z"]);
  for (const auto& [id, n] : total) EXPECT_EQ(n % 2, 0) << id;
  EXPECT_GT(total["r"], 200 * 2 * 2 / 4);
  EXPECT_LT(total["r"], 200 * 2 * 2 * 3 / 4);
}

}  // namespace
}  // namespace game::test
