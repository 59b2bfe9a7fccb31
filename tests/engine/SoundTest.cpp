/*
 * Plays effects and music through Sound and AudioSource and checks them by what the recorder
 * noted. The device clock is manual, starts at 5000 ms and moves with the engine's steps, which
 * makes recorded times and clip ends predictable. Music is looked up in the recorder by the
 * source's id, effects by their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Sound.h"
#include "engine/SoundRecorder.h"
#include "support/GameReset.h"

using namespace engine;

namespace {
class SoundTest : public game::test::ResetTest {
 protected:
  void SetUp() override { Device::Get().UseManualClock(5000); }
  // Dereferences the recorder unchecked, so one must be installed before a test calls this.
  SoundRecorder& Rec() { return *Sound::Get().Recorder(); }
};
}  // namespace

TEST_F(SoundTest, EffectsAreRecordedWithVolumeAndTime) {
  Sound::Get().PlayEffect("click");
  Engine::Get().Step(0.5);
  Sound::Get().PlayEffect("hit", 3.0f);  // clamped
  Sound::Get().PlayEffect("");           // nothing to play
  auto fx = Rec().Effects();
  ASSERT_EQ(fx.size(), 2u);
  EXPECT_EQ(fx[0].clip, "click");
  EXPECT_EQ(fx[0].volume, 1.0f);
  EXPECT_EQ(fx[0].millis, 5000);
  EXPECT_EQ(fx[1].clip, "hit");
  EXPECT_EQ(fx[1].volume, 1.0f);
  EXPECT_EQ(fx[1].millis, 5500);
}

TEST_F(SoundTest, TheRecordKeepsOnlyTheLastPlaysSoHoursOfClicksStayFlat) {
  // Plays five more than the record holds, so click0 to click4 drop out and click5 becomes the
  // oldest.
  for (size_t i = 0; i < SoundRecorder::kKept + 5; ++i) Sound::Get().PlayEffect("click" + std::to_string(i));
  ASSERT_EQ(Rec().Records().size(), SoundRecorder::kKept);
  EXPECT_EQ(Rec().Records().front().clip, "click5");
  EXPECT_EQ(Rec().Records().back().clip, "click" + std::to_string(SoundRecorder::kKept + 4));
}

TEST_F(SoundTest, AudioSourcePlaysStopsAndFollowsItsObject) {
  Object* obj = Object::Create("Music");
  auto* src = obj->AddComponent<AudioSource>();
  EXPECT_FALSE(src->IsPlaying());
  src->Play();  // no clip yet: nothing
  EXPECT_TRUE(Rec().Records().empty());

  src->SetLoop(true);
  src->SetVolume(0.4f);
  src->Play("bgm_city");
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_EQ(Rec().PlayingClip(src->SourceId()), "bgm_city");
  // Muting reports volume 0 but keeps the 0.4 that was set, which comes back on unmuting.
  src->SetMute(true);
  EXPECT_EQ(Rec().MusicVolume(src->SourceId()), 0.0f);
  src->SetMute(false);
  EXPECT_EQ(Rec().MusicVolume(src->SourceId()), 0.4f);
  src->PlayOneShot("click", 0.5f);
  // A one-shot is scaled by the source's own volume: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(Rec().Effects().back().volume, 0.2f);

  src->Play("bgm_battle");  // one clip at a time per source
  EXPECT_EQ(Rec().PlayingClip(src->SourceId()), "bgm_battle");
  // The two music starts are counted here, while the one-shot went to the effects. Loop was set
  // before the first clip and still holds for the second.
  ASSERT_EQ(Rec().Music().size(), 2u);
  EXPECT_TRUE(Rec().Music()[1].loop);

  obj->SetActive(false);  // an inactive player is silent
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(Rec().Records().back().kind, SoundRecord::Kind::MusicStop);
}

TEST_F(SoundTest, OneTimeClipEndsAfterItsLength) {
  // The recorder has to be told the length. The source does not loop, so the clip still plays at
  // 0.9 s and is over by 1.1 s.
  Rec().SetClipLength("jingle", 1.0);
  Object* obj = Object::Create("Jingle");
  auto* src = obj->AddComponent<AudioSource>();
  src->Play("jingle");
  Engine::Get().RunFor(0.9);
  EXPECT_TRUE(src->IsPlaying());
  Engine::Get().RunFor(0.2);
  EXPECT_FALSE(src->IsPlaying());
}

TEST_F(SoundTest, ClipsListedPerFolderInOrder) {
  // "Sfx/click" is given twice but listed once. "Sfx/ui/open" lies one folder deeper and is left
  // out, unlike in Resources::TemplatesIn, which includes subfolders.
  for (const char* p : {"Sfx/click", "Sfx/hit", "Music/bgm", "Sfx/ui/open", "Sfx/click"}) Sound::Get().RegisterClip(p);
  EXPECT_EQ(Sound::Get().ClipsIn("Sfx"), (std::vector<std::string>{"click", "hit"}));
  EXPECT_EQ(Sound::Get().ClipsIn("Music"), (std::vector<std::string>{"bgm"}));
  EXPECT_TRUE(Sound::Get().ClipsIn("None").empty());
}
