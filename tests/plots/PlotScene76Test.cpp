// The market towns' city scene: its pools by city, tier and level, the feud and its end, the
// tolls, the deeds that cost health or silver, training, the exchange and the refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CityScenePlay.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "plots/CityScenePools.h"
#include "plots/StoryLabels.h"
#include "plots/cities/CityLabels.h"
#include "plots/cities/PlotScene76.h"
#include "skills/Skill.h"
#include "story/PlotCostTable.h"
#include "world/PlaceLabels.h"
#include "world/SectInfo.h"

namespace game::test {
namespace {

namespace sl = story_labels;
namespace cl = city_labels;
using Pools = CityScenePools;
using Scene = PlotScene76;

// Plays the city scene by hand. HandleCityAction or Create puts lines and a choice on the root
// event's queue, Lines takes the lines and runs their handlers, and Choose answers the choice.
// Results are read from the player, the hero, the bag, the sects, the tip and the posted battles.
// Rows of a table share one player and one root, so they clear the queue where steps may remain
// and compare against values read at their own start or set there.
class PlotScene76Test : public CityScenePlay {
 protected:
  std::shared_ptr<Scene> MakeScene(int level = 0) { return MakeCityScene<Scene>(level); }
  int Power(const std::string& sect) { return SectMgr::GetInstanceSect().GetSect(sect)->GetSectPower(); }
};

TEST_F(PlotScene76Test, PoolsHoldTheCitysFixedEntriesThenItsOffersRepeatedAndTheIdleEntryInLowCities) {
  struct Case {
    // fixed counts the entries that are neither offers nor one of the two extras, repeats says how
    // often an offer occurs in its pool, and idle1 and idle2 are the A07 entries expected in the
    // second and third pool.
    std::string_view city;
    int level;
    size_t fixed;
    int repeats;
    int idle1, idle2;
  };
  // 扬州 and 洛阳 have offer texts (two names each); 洛阳 has no row: the fallback's four repeats.
  for (const Case c :
       {Case{Scene::Y01, 5, 8, 3, 1, 2}, Case{Scene::Y01, 6, 8, 3, 0, 0}, Case{place::kC3, 0, 11, 4, 1, 2}}) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.level));
    // Creating a scene queues its intro on the shared root, so what the previous row left is
    // dropped first.
    root->ClearSteps();
    auto scene = Scene::Create(ctl, AddCity(c.city, c.level), root);
    ASSERT_EQ(scene->linePools.size(), 3u);
    ASSERT_EQ(scene->cityOptionTiers.size(), 3u);
    for (size_t t = 0; t < 3; ++t) {
      const std::vector<std::string>& pool = scene->linePools[t];
      ASSERT_GE(pool.size(), c.fixed);
      EXPECT_EQ(pool[0], c.city == Scene::Y01 ? Scene::A09 : Scene::A10);
      for (const std::string& offer : scene->cityOptionTiers[t]) EXPECT_EQ(CountIn(pool, offer), c.repeats) << offer;
      // This entry may or may not be in a pool, so it is bounded here and counted into the
      // expected size below.
      EXPECT_LE(CountIn(pool, cl::A08), 1);
      const size_t extras = static_cast<size_t>(CountIn(pool, cl::A08) + CountIn(pool, cl::A07));
      // The exact size catches an entry nobody counted. With two offers in the tier, three
      // repeats, eight fixed entries and one idle entry the pool holds 8 + 2 * 3 + 1 = 15.
      EXPECT_EQ(pool.size(), c.fixed + scene->cityOptionTiers[t].size() * static_cast<size_t>(c.repeats) + extras);
    }
    EXPECT_EQ(CountIn(scene->linePools[0], cl::A07), 0);
    // The idle entry shows up at level 5 and is gone at level 6, and the first pool has none at
    // either level.
    EXPECT_EQ(CountIn(scene->linePools[1], cl::A07), c.idle1);
    EXPECT_EQ(CountIn(scene->linePools[2], cl::A07), c.idle2);
  }
}

// A city of this kind without an offer text once had no tiers and so no pools for the
// higher tiers; its three pools now hold its fixed entries.
TEST_F(PlotScene76Test, ACityWithoutAnOfferTextStillGetsThreePoolsOfItsFixedEntries) {
  auto scene = Scene::Create(ctl, AddCity(Scene::Y02, 0), root);
  EXPECT_TRUE(scene->cityOptionTiers.empty());
  ASSERT_EQ(scene->linePools.size(), 3u);
  for (const auto& pool : scene->linePools) {
    EXPECT_EQ(pool[0], Scene::A10);
    // With both optional entries taken out, nine fixed ones remain in each of the three pools.
    EXPECT_EQ(pool.size() - CountIn(pool, cl::A07) - CountIn(pool, cl::A08), 9u);
  }
  // The intro names the city with its title and tail.
  const std::vector<std::string> intro = Lines();
  ASSERT_EQ(intro.size(), 1u);
  // rfind with position 0 tests for a prefix: the intro has to begin with the lead and the city's
  // title.
  EXPECT_EQ(intro[0].rfind(std::string(cl::kIntroLead) + scene->GetCityTitle(), 0), 0u);
}

TEST_F(PlotScene76Test, AFeudMovesTheSectsPowerByItsOutcome) {
  struct Case {
    int option;
    bool won;
    int deltaA, deltaB, k2;
    bool reward;
  };
  // Options 1 and 2 side with one sect, which gains 50 while the other loses 50, and they advance
  // the K2 row. Option 3 fights both: each loses 50, and the reward is paid instead of the K2
  // progress. A lost battle moves nothing.
  for (const Case c : {Case{1, true, 50, -50, 1, false}, Case{2, true, -50, 50, 1, false},
                       Case{3, true, -50, -50, 0, true}, Case{1, false, 0, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.option) + (c.won ? " won" : " lost"));
    root->ClearSteps();
    // Battles() reads the recorded posts, so the previous row's battle has to go before this one
    // is counted.
    posts.clear();
    auto scene = MakeScene(0);
    scene->HandleCityAction(std::string(Scene::A09), 1);
    const std::string reward = scene->feudReward;
    // The reward is one text, item name, separator and amount, and is split here to find the item
    // in the bag later.
    const size_t cut = reward.find(PlotEvent::kAmountSeparator);
    ASSERT_NE(cut, std::string::npos);
    const std::string item = reward.substr(0, cut);
    EXPECT_EQ(reward.substr(cut + PlotEvent::kAmountSeparator.size()), "5");  // S(5) at level 0
    const std::vector<std::string> options = Options();
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[0], DialogKeys::kLeaveOption);
    Choose(c.option);
    Lines();  // the line whose handler starts the battle
    ASSERT_EQ(Battles().size(), 1u);
    const BtlInfo& battle = *Battles()[0];
    EXPECT_EQ(battle.groups.size(), c.option == 3 ? 3u : 2u);  // the player's, then one or two enemy groups
    EXPECT_EQ(scene->feudBattleType, Scene::BtlType::ZDCZ);
    // The two sects sit at indexes 1 and 2, matching the options that side with them.
    const std::string a = scene->feudSides[1], b = scene->feudSides[2];
    // Read after the choice and before FinishEvent, so the differences below belong to the outcome
    // alone.
    const int powerA = Power(a), powerB = Power(b), k2 = TaskProgress(cl::K2);
    // The lookup gives null when nothing is held, which counts as 0.
    const int held = HeroBag().FindItemAnyList(item, 1) ? HeroBag().FindItemAnyList(item, 1)->count : 0;

    scene->FinishEvent(c.won);
    EXPECT_EQ(Power(a) - powerA, c.deltaA);
    EXPECT_EQ(Power(b) - powerB, c.deltaB);
    EXPECT_EQ(TaskProgress(cl::K2) - k2, c.k2);
    const int now = HeroBag().FindItemAnyList(item, 1) ? HeroBag().FindItemAnyList(item, 1)->count : 0;
    EXPECT_EQ(now - held, c.reward ? 5 : 0);
    // The battle type is put back to None, so the feud does not stay pending after its end.
    EXPECT_EQ(scene->feudBattleType, Scene::BtlType::None);
    std::vector<std::string> speakers;
    // Walks the queue without taking steps off, so no line handler runs during the check.
    for (const auto& step : *root->GetStepQueue())
      if (auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step)) speakers.push_back(line->speaker);
    // A loss leaves a single line by S02; after a win other lines may come first, but S01 has the
    // last one.
    if (!c.won) {
      EXPECT_EQ(speakers, std::vector<std::string>{std::string(sl::S02)});
    } else {
      EXPECT_EQ(speakers.back(), sl::S01);
    }
  }
}

TEST_F(PlotScene76Test, ATollIsPaidWhenTheSilverCoversItElseTheTipShowsAndTheTollIsFought) {
  struct Case {
    std::string_view action;
    int held;
    int option;
    bool paid;
    std::string_view enemy;
  };
  // At level 2 the tolls are 300 and 1200. The exact amount is enough, while 1199 is refused;
  // option 1 fights without trying to pay.
  for (const Case c : {Case{Scene::A18, 250, 0, false, sl::P47}, Case{Scene::A18, 300, 0, true, sl::P47},
                       Case{Scene::A18, 5000, 1, false, sl::P47}, Case{Scene::A19, 1200, 0, true, sl::P48},
                       Case{Scene::A19, 1199, 0, false, sl::P48}}) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.held) + " " + std::to_string(c.option));
    root->ClearSteps();
    posts.clear();
    // Hides a tip left by an earlier row, which could otherwise pass for this row's.
    tip->ShowHideLoading(false);
    Player().resYl = c.held;
    auto scene = MakeScene(2);
    scene->HandleCityAction(std::string(c.action), 3);
    Choose(c.option);
    if (c.paid) {
      EXPECT_EQ(Player().GetStoredInt1(), c.held - (c.action == Scene::A18 ? 300 : 1200));
      EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(sl::T24), std::string(sl::T25)}));
      EXPECT_TRUE(Battles().empty());
      continue;
    }
    // A fight costs no silver, whether it was chosen or forced by an empty purse.
    EXPECT_EQ(Player().GetStoredInt1(), c.held);
    if (c.option == 0) {
      // The tip belongs to the failed payment, so it is not expected when the fight was chosen.
      EXPECT_EQ(TipText(), sl::T08);
    }
    ASSERT_EQ(Battles().size(), 1u);
    EXPECT_EQ(*Battles()[0]->groups.back(), std::vector<std::string>(3, std::string(c.enemy)));
    // A toll's battle is no feud: its end has no feud effect.
    scene->FinishEvent(true);
    // An empty queue shows that FinishEvent added neither the feud's winning lines nor its losing
    // one.
    EXPECT_EQ(root->StepCount(), 0u);
  }
}

TEST_F(PlotScene76Test, SavingTheChildCostsHealthByTheGuardUnlessTheGuardIsHighEnough) {
  struct Case {
    int guard;
    int health;
    int cost;  // -1: refused
  };
  // The costs fit 40 less a 200th of the guard, not below 0: 2000 gives 40 - 10 = 30, and 8200
  // would give -1 and so costs nothing. Health equal to the cost is enough and drops to 0, while
  // 39 against 40 is refused.
  for (const Case c : {Case{8200, 5, 0}, Case{0, 40, 40}, Case{2000, 30, 30}, Case{0, 39, -1}}) {
    SCOPED_TRACE(c.guard);
    root->ClearSteps();
    // The buff makes up the difference to the base value, so the stat comes out at exactly the
    // guard of the row; the assert below confirms it.
    Hero().defBuff = c.guard - Hero().GetBaseStat2();
    ASSERT_EQ(Hero().GetStat2(), c.guard);
    Hero().hpPercent = c.health;
    const int sed = Player().sed, coins = Player().GetStoredInt5();
    auto scene = MakeScene(5);
    scene->HandleCityAction(std::string(Scene::A15), 1);
    Choose(0);
    Lines();
    // A refusal must leave health, conduct and coins as they were, not just skip the cost.
    if (c.cost < 0) {
      EXPECT_EQ(Hero().hpPercent, c.health);
      EXPECT_EQ(Player().sed, sed);
      EXPECT_EQ(Player().GetStoredInt5(), coins);
      continue;
    }
    EXPECT_EQ(Hero().hpPercent, c.health - c.cost);
    EXPECT_EQ(Player().sed, sed + 3);
    EXPECT_EQ(Player().GetStoredInt5(), coins + 20);  // S(10) at level 5
  }
}

TEST_F(PlotScene76Test, DeedsMoveGrainConductAndTheDeedsRowAtTheirMoment) {
  struct Case {
    std::string_view action;
    int option;
    int sw, sed, k1;
    // The effects wait for the tap past the line the option adds.
    bool onTap;
  };
  for (const Case c : {Case{Scene::A12, 1, 600, -4, 1, false}, Case{Scene::A12, 0, 0, 0, 0, false},
                       Case{Scene::A13, 0, 300, 2, 1, false}, Case{Scene::A13, 1, 400, -5, 1, true}}) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.option));
    root->ClearSteps();
    // Taken anew for each row, because the gains pile up on the same player.
    const int sw = Player().GetStoredInt2(), sed = Player().sed, k1 = TaskProgress(cl::K1);
    auto scene = MakeScene(4);
    scene->HandleCityAction(std::string(c.action), 1);
    Choose(c.option);
    // Choose runs the handlers of the lines before the choice but not of those the option adds. So
    // the grain must still be unchanged here, and taking the new line brings the effects.
    if (c.onTap) {
      EXPECT_EQ(Player().GetStoredInt2(), sw);
      Lines();
    }
    EXPECT_EQ(Player().GetStoredInt2() - sw, c.sw);
    EXPECT_EQ(Player().sed - sed, c.sed);
    EXPECT_EQ(TaskProgress(cl::K1) - k1, c.k1);
  }
}

TEST_F(PlotScene76Test, SettlingADisputeByForceGivesStaminaAndWeakensTheSect) {
  Player().resTimed = 0;
  const int sed = Player().sed;
  auto scene = MakeScene(5);
  scene->HandleCityAction(std::string(Scene::A11), 1);
  // Taking the opening here leaves the choice at the head of the queue, where Choose finds it.
  const std::string opening = Lines().at(0);
  std::string sect;
  // The scene picks the sect itself, so the test recovers it from the start of the opening line.
  for (const auto key : SectMgr::kSectKeys)
    if (opening.rfind(std::string(key), 0) == 0) sect = std::string(key);
  ASSERT_FALSE(sect.empty());
  // Read before the choice, since the handler lowers this power by 60.
  const int power = Power(sect);
  Choose(2);
  EXPECT_EQ(Player().GetStoredInt17(), 2000);  // S(1000) at level 5
  EXPECT_EQ(Player().sed, sed - 10);
  EXPECT_EQ(Power(sect), power - 60);
}

TEST_F(PlotScene76Test, ReturningThePurseCostsSilverAndHealthEvenBelowWhatIsHeld) {
  Hero().hpPercent = 10;
  Player().resYl = 50;
  const int sed = Player().sed, rank = Player().GetRankPoints();
  auto scene = MakeScene(0);
  scene->HandleCityAction(std::string(Scene::A14), 1);
  Choose(0);
  // Health stops at 0, but silver may go into debt: 50 - 200 = -150.
  EXPECT_EQ(Hero().hpPercent, 0);
  EXPECT_EQ(Player().GetStoredInt1(), -150);
  EXPECT_EQ(Player().sed, sed + 8);
  // The expected points come from a second player given the same gain, because a gain shrinks as
  // the rank rises and a plain sum would be wrong.
  EXPECT_EQ(Player().GetRankPoints(), RankAfter(rank, 600));
}

TEST_F(PlotScene76Test, TrainingGivesMoreWithEitherArt) {
  struct Case {
    std::string_view art;
    int gain;
  };
  // Without an art the gain is 40; G10 gives 1.6 times as much, 64, and G11 1.3 times, 52.
  for (const Case c : {Case{"", 40}, Case{Scene::G10, 64}, Case{Scene::G11, 52}}) {
    SCOPED_TRACE(std::string(c.art));
    SetOnlyStatArt(c.art);
    const int before = Hero().profJian;
    // The gain is measured before a line is taken, so it has to happen within the call and not
    // wait for a tap.
    MakeScene(0)->HandleCityAction(std::string(Scene::A16), 1);
    EXPECT_EQ(Hero().profJian - before, c.gain);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The opening line is its own text, not the gain's caption.
    EXPECT_EQ(lines.front().find(Scene::kTrainLine), std::string::npos) << lines.front();
    EXPECT_EQ(lines.back(), std::string(Scene::kTrainLine) + std::to_string(c.gain));
  }
}

TEST_F(PlotScene76Test, TheExchangeTakesFourOfTheWantedItemForOneOfTheOffered) {
  const std::string g12(Scene::G12), g13(Scene::G13);
  // Both possible wanted items are stocked alike, because which exchange will be offered is not
  // known yet.
  HeroBag().AddItemById(g12, 3);
  HeroBag().AddItemById(g13, 3);
  auto scene = MakeScene(0);
  // The first pass is one short of the four needed. After its refusal two of each are added, and
  // the second pass pays 4 of 5 and keeps 1.
  for (const int held : {3, 5}) {
    SCOPED_TRACE(held);
    tip->ShowHideLoading(false);
    scene->HandleCityAction(std::string(Scene::A17), 1);
    const std::vector<std::string> offer = Lines();
    ASSERT_EQ(offer.size(), 1u);
    const Scene::ExchangeRow* row = nullptr;
    // The offered name in the line tells which row was drawn. The loop variable is a reference, so
    // the pointer leads into the table and stays valid after the loop.
    for (const auto& r : Scene::kExchanges)
      if (offer[0].find(r.offered) != std::string::npos) row = &r;
    ASSERT_NE(row, nullptr);
    Choose(1);
    if (held == 3) {
      EXPECT_EQ(TipText(), row->wanted == Scene::G12 ? Scene::kWantMissingG12 : Scene::kWantMissingG13);
      EXPECT_EQ(HeroBag().FindItemInList2(row->wanted, 1)->count, 3);
      // A refused exchange must not hand over the offered item either.
      EXPECT_FALSE(HeroBag().FindItemAnyList(row->offered, 1));
      HeroBag().AddItemById(g12, 2);
      HeroBag().AddItemById(g13, 2);
      continue;
    }
    EXPECT_EQ(HeroBag().FindItemInList2(row->wanted, 1)->count, 1);
    EXPECT_TRUE(HeroBag().FindItemAnyList(row->offered, 1));
    EXPECT_EQ(TipText(), std::string(Scene::kExchangedTip) + std::string(row->offered));
  }
}

TEST_F(PlotScene76Test, TheHealerHealsForAFeeOrALittleForFreeAtACostInConduct) {
  struct Case {
    int option;
    int health, yl, sed;
  };
  // Level 5: S(20) for a hundred silver, S(10) for nothing but conduct.
  for (const Case c : {Case{1, 40, -100, 0}, Case{2, 20, 0, -4}, Case{0, 0, 0, 0}}) {
    SCOPED_TRACE(c.option);
    root->ClearSteps();
    Player().resYl = 500;
    // Starting at 50 leaves room for the largest gain, 50 + 40 = 90, so a limit at 100 would not
    // blur the result.
    Hero().hpPercent = 50;
    const int sed = Player().sed;
    auto scene = MakeScene(5);
    scene->HandleCityAction(std::string(Scene::A10), 1);
    Choose(c.option);
    EXPECT_EQ(Hero().hpPercent, 50 + c.health);
    EXPECT_EQ(Player().GetStoredInt1(), 500 + c.yl);
    EXPECT_EQ(Player().sed, sed + c.sed);
  }
}

TEST_F(PlotScene76Test, AShortHealerFeeOrAMissingGiftChangesNothing) {
  // One silver short of the fee of a hundred.
  Player().resYl = 99;
  Hero().hpPercent = 50;
  auto scene = MakeScene(0);
  scene->HandleCityAction(std::string(Scene::A10), 1);
  Choose(1);
  EXPECT_EQ(TipText(), sl::T08);
  EXPECT_EQ(Player().GetStoredInt1(), 99);
  EXPECT_EQ(Hero().hpPercent, 50);
  // The refused choice is off the queue and nothing follows it, so the same scene can take its
  // next action.
  EXPECT_EQ(root->StepCount(), 0u);

  // The fee tip is put away first, so that the text read next comes from the gift.
  tip->ShowHideLoading(false);
  const int sed = Player().sed, rank = Player().GetRankPoints();
  scene->HandleCityAction(std::string(Scene::A11), 1);
  Choose(1);
  EXPECT_EQ(TipText(), Scene::kGiftMissingTip);
  EXPECT_EQ(Player().sed, sed);
  EXPECT_EQ(Player().GetRankPoints(), rank);

  // With the gift: rank points and the gift leaves the bag.
  HeroBag().AddItemById(std::string(Scene::G18), 1);
  // The refused choice is gone, so the action is started again to be asked once more with the gift
  // in the bag.
  scene->HandleCityAction(std::string(Scene::A11), 1);
  Choose(1);
  // The refusal left the rank alone, so the value read before it is still the right base for a
  // gain of 500.
  EXPECT_EQ(Player().GetRankPoints(), RankAfter(rank, 500));
  EXPECT_FALSE(HeroBag().FindItemAnyList(Scene::G18, 1));
}

}  // namespace
}  // namespace game::test
