/*
 * Moves the wave manager through chosen days and checks when waves start, count down, arrive, and
 * are saved and resumed. One step sets the player's day and ticks the manager, which works on two
 * slots, currWave and defenceWave. The outcome shows in three places that the cases compare: the
 * slot itself, the copy in the player's save fields and the message line of the battle screen. The
 * managers are shared instances, so each has to be given the game controller before it is used,
 * and again after a reset of the wave manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"
#include "support/SceneHeld.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

class WaveManagerTest : public test::ResetTest {
 protected:
  // Both random sources are seeded before the hero is made or a wave drawn, so that runs repeat.
  // The managers get the controller last, when the player data and the battle with its message
  // line are already attached to it.
  void SetUp() override {
    engine::Random::Global().Seed(11);
    Utils::ResetSharedRandom(11);
    ctl = test::SceneHeld<GameCtl>::Make("GameCtl");
    ctl->GetObject()->SetActive(true);
    ctl->playerData = std::make_shared<PlayerData>();
    player = ctl->playerData.get();
    player->gameCtl = ctl.get();
    player->hero = PersonFactory::GetPersonFactory().MakePerson(PersonFactory::kHeroId, "", 0, -1);
    // The hero belongs to sect 0, which is why MakeWeak begins at 1 and a started wave must name
    // some other sect.
    player->hero->menPai = Key(0);
    engine::Object* btl = ctl->GetObject()->CreateChild("btlCtl");
    battle = btl->AddComponent<BtlCtl>();
    battle->msgText = btl->CreateChild("msgText")->AddComponent<engine::Text>();
    // The battle screen stays hidden, because a showing screen at a sect's home empties the status
    // text; the last case turns it on for that.
    btl->SetActive(false);
    ctl->btlCtl = battle;
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl.get());
    CtyMgr::GetInstanceCty().SetGameCtl(ctl.get());
    Waves().SetGameCtl(ctl.get());
  }
  static WaveManager& Waves() { return WaveManager::GetWaveManager(); }
  static std::string Key(int i) { return std::string(SectMgr::kSectKeys[static_cast<size_t>(i)]); }
  // Sects 1..n become weak (power 399 or less); the hero's own sect 0 never counts.
  static void MakeWeak(int n) {
    for (int i = 1; i <= n; ++i) SectMgr::GetInstanceSect().GetSect(Key(i))->AddSectPower(-400);
  }
  // One call is one tick, however far the day jumps: countdowns fall by one for each call and not
  // by the days skipped.
  void StepAt(int day) {
    player->day = day;
    Waves().TickWaves();
  }
  const std::string& Line() const { return battle->msgText->text; }

  test::SceneHeld<GameCtl> ctl;
  PlayerData* player = nullptr;
  BtlCtl* battle = nullptr;
};

TEST_F(WaveManagerTest, TheFirstWaveStartsAfterTenDaysAndIsCountedDownInItsOwnStep) {
  MakeWeak(3);
  // Three sects are weak already, so only the day holds the wave back: 120 is too early and 121 is
  // the first that starts one.
  StepAt(120);
  EXPECT_FALSE(Waves().currWave);
  StepAt(121);
  ASSERT_TRUE(Waves().currWave);
  const BaoweiWave& wave = *Waves().currWave;
  // The wave starts with 204 and the same tick counts it down at once, leaving 203; the next step
  // gives 202.
  EXPECT_EQ(wave.countdown, 203);
  EXPECT_FALSE(wave.isDefence);
  EXPECT_FALSE(wave.announced);
  EXPECT_FALSE(player->firstWavePending);
  // The save holds what the wave started with.
  EXPECT_EQ(player->waveSect, wave.sectName);
  // The player's field keeps the starting value and does not follow the countdown step by step.
  // The live value goes into the table when the save is written.
  EXPECT_EQ(player->waveTime, 204);
  EXPECT_NE(wave.sectName, Key(0));
  EXPECT_EQ(Line(), wave.GetStatusText());
  StepAt(122);
  EXPECT_EQ(Waves().currWave->countdown, 202);
}

TEST_F(WaveManagerTest, LaterWavesStartOnlyOnTheirPeriod) {
  MakeWeak(2);
  // Without this the first wave would start by its own rule on day 121 and not on the period.
  player->firstWavePending = false;
  std::set<int> starts;
  for (int day = 121; day <= 1200; ++day) {
    StepAt(day);
    if (!Waves().currWave) continue;
    starts.insert(day);
    // 12 x 6..9 steps, one of them counted in the starting step.
    const int c = Waves().currWave->countdown + 1;
    EXPECT_TRUE(c % 12 == 0 && c >= 72 && c <= 108) << c;
    // The slot is emptied after each start, so the wave found on a later day is a new one and not
    // the old one still counting.
    Waves().currWave.reset();
  }
  // The starts are the multiples of 184 within the loop: 6 x 184 = 1104, while 7 x 184 = 1288 lies
  // past day 1200.
  EXPECT_EQ(starts, (std::set<int>{184, 368, 552, 736, 920, 1104}));
}

TEST_F(WaveManagerTest, WithNoWeakSectNothingStarts) {
  // Day 500 is well past the first start, so the lack of a weak sect is the only thing in the way.
  // The first wave stays pending and is not used up by the failed try.
  StepAt(500);
  EXPECT_FALSE(Waves().currWave);
  EXPECT_TRUE(player->firstWavePending);
}

TEST_F(WaveManagerTest, AnArrivedWaveIsPostedAtEveryStepUntilAnnounced) {
  PostRecorder posts;
  // Starting at 2, the steps leave 1, 0 and -1. Nothing is posted at 1, and one post goes out at 0
  // and another at -1, because the countdown keeps falling until the wave is marked announced.
  Waves().StartWave(Key(3), 2);
  StepAt(10);
  EXPECT_EQ(posts.Count(Type::Wave_Baowei), 0);
  StepAt(11);
  StepAt(12);
  EXPECT_EQ(posts.Count(Type::Wave_Baowei), 2);
  const auto* posted = PayloadAs<std::shared_ptr<BaoweiWave>>(posts.posts.back().payload);
  ASSERT_NE(posted, nullptr);
  // The post hands over the manager's own wave and not a copy, so a receiver that changes it
  // changes the slot.
  EXPECT_EQ(posted->get(), Waves().currWave.get());
  EXPECT_EQ(Waves().currWave->countdown, -1);
  Waves().MarkWaveAnnounced();
  EXPECT_EQ(Line(), WaveManager::kAnnouncedText);
  StepAt(13);
  EXPECT_EQ(posts.Count(Type::Wave_Baowei), 2);
}

TEST_F(WaveManagerTest, ASavedWaveResumesAtItsCountdownNotAnnounced) {
  Waves().StartWave(Key(4), 40);
  for (int day = 1; day <= 3; ++day) StepAt(day);
  // Set to show that the mark is not carried over: the resumed wave is unannounced and will be
  // posted again on arrival.
  Waves().currWave->announced = true;
  const auto table = player->ToSaveHashtable();
  EXPECT_EQ(table["waveSect"], Key(4));
  // Three steps from 40 leave 37, so the table takes the live countdown and not the starting value
  // in the player's field.
  EXPECT_EQ(table["waveTime"], 37);

  // Throws the manager away, so the wave can come back only from the two saved values. The new
  // instance gets the controller before resuming, as those values lie in the controller's player
  // data. The opponents are not among them and have to be made anew.
  WaveManager::ResetInstance();
  player->waveSect = table["waveSect"].get<std::string>();
  player->waveTime = table["waveTime"].get<int>();
  Waves().SetGameCtl(ctl.get());
  Waves().ResumeSavedWave();
  ASSERT_TRUE(Waves().currWave);
  EXPECT_EQ(Waves().currWave->sectName, Key(4));
  EXPECT_EQ(Waves().currWave->countdown, 37);
  EXPECT_FALSE(Waves().currWave->announced);
  EXPECT_FALSE(Waves().currWave->opponentIds.empty());
}

// The attack met at home waits in the defence slot: the save keeps it, the load brings it
// back as a defence record, and emptying the slot empties its saved copy too (the save holds
// the slot only while it is filled).
TEST_F(WaveManagerTest, TheDefenceSlotIsSavedResumedAndEmptiedWithItsCopy) {
  Waves().StartDefenceWave(Key(3), 25, 1);
  auto table = player->ToSaveHashtable();
  EXPECT_EQ(table["defWaveSect"], Key(3));
  EXPECT_EQ(table["defWaveTime"], 25);

  WaveManager::ResetInstance();
  const auto loaded = PlayerData::LoadFromHashtable(table, false);
  ASSERT_TRUE(loaded);
  // Only the defence fields are copied back, so the resume must fill the defence slot and leave
  // the other one empty.
  player->defenceWaveSect = loaded->defenceWaveSect;
  player->defenceWaveTime = loaded->defenceWaveTime;
  Waves().SetGameCtl(ctl.get());
  Waves().ResumeSavedWave();
  ASSERT_TRUE(Waves().defenceWave);
  EXPECT_TRUE(Waves().defenceWave->isDefence);
  EXPECT_EQ(Waves().defenceWave->sectName, Key(3));
  EXPECT_EQ(Waves().defenceWave->countdown, 25);
  EXPECT_FALSE(Waves().currWave);

  // An empty sect name clears the slot, and the saved key disappears altogether instead of staying
  // with an empty value.
  Waves().StartDefenceWave("", 0, 0);
  EXPECT_FALSE(Waves().defenceWave);
  EXPECT_FALSE(player->ToSaveHashtable().contains("defWaveSect"));

  // A slot naming no sect of the game does not come back.
  table["defWaveSect"] = "无名派";
  EXPECT_EQ(PlayerData::LoadFromHashtable(table, false)->defenceWaveSect, "");
}

TEST_F(WaveManagerTest, StartingWithoutASectOnlyRemovesTheWave) {
  Waves().StartWave(Key(2), 30);
  const std::string line = Line();
  // Unlike the defence slot, clearing this one in this way leaves the message line and the
  // player's saved fields as they were: still the old sect with 30, not 5.
  Waves().StartWave("", 5);
  EXPECT_FALSE(Waves().currWave);
  EXPECT_EQ(Line(), line);
  EXPECT_EQ(player->waveSect, Key(2));
  EXPECT_EQ(player->waveTime, 30);
}

TEST_F(WaveManagerTest, OpponentCountFollowsTheHeroLevel) {
  struct Row {
    int level;
    size_t count;
  };
  // The level is read at the time of the call, so each row sets it first. Even level 1 meets one
  // opponent.
  for (const Row& r : {Row{80, 18}, Row{8, 3}, Row{1, 1}}) {
    player->hero->SetLevel(r.level);
    EXPECT_EQ(Waves().GetSectOpponentIds(Key(5), false, 0).size(), r.count) << r.level;
  }
}

TEST_F(WaveManagerTest, TheMessageLineShowsBothSlotsAndIsClearedByDropAndClear) {
  Waves().ShowWaveTexts();
  EXPECT_EQ(Line(), "");  // neither wave: unchanged
  // A mark of its own, since an empty line could not show whether the call left the text alone or
  // cleared it.
  battle->msgText->text = "旧";
  Waves().ShowWaveTexts();
  EXPECT_EQ(Line(), "旧");

  Waves().StartWave(Key(2), 24);
  EXPECT_EQ(Line(), Utils::FormatPlaces(BaoweiWave::kCountdownFormat, {Key(2), Utils::FormatYearsMonths(24)}));
  Waves().StartDefenceWave(Key(3), 12, 2);
  EXPECT_TRUE(Waves().defenceWave->isDefence);
  EXPECT_EQ(player->defenceWaveSect, Key(3));
  // With both slots filled the defence comes first, then the separator, then the other wave.
  EXPECT_EQ(Line(), Waves().defenceWave->GetStatusText() + std::string(WaveManager::kSeparator) +
                        Waves().currWave->GetStatusText());

  // Dropping clears the whole line, the defence part included, where starting with an empty sect
  // leaves it standing.
  Waves().DropWave();
  EXPECT_FALSE(Waves().currWave);
  EXPECT_EQ(Line(), "");
  Waves().StartWave(Key(2), 24);
  Waves().ClearWave();
  EXPECT_FALSE(Waves().currWave);
  EXPECT_EQ(Line(), "");
}

TEST_F(WaveManagerTest, StatusTextsOfBothKinds) {
  // A new record counts as a defence one until told otherwise, as isDefence is not set here. The
  // announced mark goes before the countdown: with 24 still left, the announced text is shown.
  BaoweiWave defence;
  defence.sectName = "青城派";
  defence.waveNumber = 3;
  defence.countdown = 0;
  EXPECT_EQ(defence.GetStatusText(), "第3波敌人已经杀到！");
  defence.countdown = 24;
  EXPECT_EQ(defence.GetStatusText(),
            Utils::FormatPlaces(BaoweiWave::kDefenceCountdownFormat, {"青城派", Utils::FormatYearsMonths(24)}));
  defence.announced = true;
  EXPECT_EQ(defence.GetStatusText(), BaoweiWave::kDefenceAnnounced);

  BaoweiWave wave;
  wave.isDefence = false;
  wave.sectName = "青城派";
  wave.countdown = 0;
  EXPECT_EQ(wave.GetStatusText(), "青城派" + std::string(BaoweiWave::kArrivedTail));
  wave.announced = true;
  EXPECT_EQ(wave.GetStatusText(), BaoweiWave::kOtherAnnounced);
  // The key of the hero's own sect selects another announced text than a sect's name does.
  wave.sectName = std::string(BtlInfo::kOwnSectKey);
  EXPECT_EQ(wave.GetStatusText(), BaoweiWave::kOwnAnnounced);
  // At a sect's home the approach is not shown while the battle screen is.
  wave.gameCtl = ctl.get();
  // Three things together silence the text: a battle whose place is a sect, an active battle
  // screen and a controller through which the wave can see them. The texts above did without a
  // controller.
  battle->mInfo = std::make_shared<BtlInfo>();
  battle->mInfo->placeName = Key(4);
  battle->GetObject()->SetActive(true);
  EXPECT_EQ(wave.GetStatusText(), "");
}

}  // namespace
}  // namespace game::test
