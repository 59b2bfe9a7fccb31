/*
 * Drives the two settings panels by taps and direct calls, then checks what each press leaves in
 * the stored settings, labels, time scale, sound recorder and recorded Android calls. Build only
 * makes the objects and fills the panel's fields; the first Frame runs the panel's start, which
 * reads the settings into labels and time scale. State that the start must see, such as a stored
 * speed or the session's user id, is therefore set before that Frame. Settings, time scale, sound
 * and the bridges are reached through static getters, so tests and panels work on the same
 * objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/RunState.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/SoundRecorder.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Touch.h"
#include "game/SettingsPanel.h"
#include "game/SettingsPanelB.h"
#include "online/AndroidBridge.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"

namespace game {
namespace {

// The "Text" child gives the button something to return from Label(), which the tests dereference
// without a null check.
engine::Button* MakeButton(engine::Object* parent, const char* name) {
  engine::Object* o = parent->CreateChild(name);
  o->CreateChild("Text")->AddComponent<engine::Text>("");
  return o->AddComponent<engine::Button>();
}

class SettingsPanelTest : public test::ResetTest {
 protected:
  void SetUp() override {
    // With the bridge as the game's sound, the panel's clicks pass through its soundOn flag before
    // they reach the recorder that Clicks() reads.
    AndroidBridge::InstallAsGameSound();
    engine::AndroidSide::Get().SetRecording(true);  // the link and voice tests read the calls
  }
  // The panel under a canvas, started by one frame.
  SettingsPanel* Build() {
    // The scope lasts until the return, so every button and text field is assigned before it ends.
    // A test can still change the objects between Build and the first Frame.
    engine::BuildScope scope;
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::Object* o = canvas->CreateChild("editLayout");
    panel = o->AddComponent<SettingsPanel>();
    panel->btnVoice = MakeButton(o, "btnVoice");
    panel->btnBG = MakeButton(o, "btnBG");
    panel->btnQQ = MakeButton(o, "btnQQ");
    panel->btnCopy = MakeButton(o, "btnCopy");
    panel->btnSpd = MakeButton(o, "btnSpd");
    panel->textKF = o->CreateChild("textKF")->AddComponent<engine::Text>("");
    panel->textID = o->CreateChild("textID")->AddComponent<engine::Text>("");
    return panel;
  }
  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }
  // Counts all click effects recorded so far in the test, not those since the last call, so an
  // unchanged number means that the latest press was silent.
  static int Clicks() {
    int n = 0;
    for (const auto& e : engine::Sound::Get().Recorder()->Effects()) n += e.clip == CoreKeys::kClickSound ? 1 : 0;
    return n;
  }
  static std::string Label(const engine::Ref<engine::Button>& b) { return b->Label()->text; }
  SettingsPanel* panel = nullptr;
};

// The getters are checked before a panel exists, so the defaults come from the getters themselves
// and not from something the panel's start stored. Index 1 then gives scale 1.6 and the second
// speed label.
TEST_F(SettingsPanelTest, AFreshInstallReadsEffectsAndMusicOnAndSpeedOne) {
  EXPECT_TRUE(SettingsPanel::IsSoundOn());
  EXPECT_TRUE(SettingsPanel::IsMusicOn());
  EXPECT_EQ(SettingsPanel::GetSpeedIndex(), 1);
  Build();
  Frame();
  EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.6f);
  EXPECT_EQ(Label(panel->btnVoice), SettingsPanel::kSoundOnLabel);
  EXPECT_EQ(Label(panel->btnBG), SettingsPanel::kMusicOnLabel);
  EXPECT_EQ(Label(panel->btnSpd), SettingsPanel::kSpeedLabels[1]);
}

// From the default index 1, three taps go 2, 0, 1: the step past the last entry wraps to 0.
// Tapping the object instead of calling CycleSpeed also proves that the start connected the
// button.
TEST_F(SettingsPanelTest, TheSpeedButtonCyclesThroughTheThreeScales) {
  Build();
  Frame();
  struct Row {
    int index;
    float scale;
  } rows[] = {{2, 2.4f}, {0, 1.0f}, {1, 1.6f}};
  for (const Row& row : rows) {
    ASSERT_TRUE(engine::Touch::Tap(panel->btnSpd->GetObject()));
    EXPECT_EQ(SettingsPanel::GetSpeedIndex(), row.index);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), row.scale);
    EXPECT_EQ(Label(panel->btnSpd), SettingsPanel::kSpeedLabels[row.index]);
  }
  EXPECT_EQ(Clicks(), 3);
}

TEST_F(SettingsPanelTest, AStoredSpeedOutsideTheTableIsLeftAloneAtStartAndOnePressStoresZero) {
  engine::Prefs::Get().SetInt(std::string(SettingsPanel::kSpeedKey), 7);
  // 1.3 is none of the three table scales, so a scale written by the start would show up here. The
  // label text set below serves the same purpose.
  engine::Time::SetScale(1.3f);
  Build();
  panel->btnSpd->Label()->text = "as the scene has it";
  Frame();
  EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.3f);
  EXPECT_EQ(Label(panel->btnSpd), "as the scene has it");
  EXPECT_EQ(SettingsPanel::GetSpeedIndex(), 7);
  // The press does not count on from 7; an index outside 0 to 2 goes straight to 0, which also
  // brings the scale back to a table value.
  panel->CycleSpeed();
  EXPECT_EQ(SettingsPanel::GetSpeedIndex(), 0);
  EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
}

TEST_F(SettingsPanelTest, EffectsOffClearsTheBridgeFlagAfterItsOwnClick) {
  Build();
  Frame();
  panel->ToggleSound();
  // The click has to come before the flag is cleared: the bridge drops plain effects while soundOn
  // is false, so the other order would make the switching-off press silent.
  EXPECT_EQ(Clicks(), 1);  // played before the switch went off
  EXPECT_FALSE(AndroidBridge::GetInstance().soundOn);
  EXPECT_FALSE(SettingsPanel::IsSoundOn());
  // The effects switch is stored as a text, unlike the speed, which is stored as an integer.
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(SettingsPanel::kSoundKey)), SettingsPanel::kSoundOffText);
  EXPECT_EQ(Label(panel->btnVoice), SettingsPanel::kSoundOffLabel);
  // Switched off, the next toggle's click is silent; it switches back on.
  panel->ToggleSound();
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(AndroidBridge::GetInstance().soundOn);
  EXPECT_EQ(Label(panel->btnVoice), SettingsPanel::kSoundOnLabel);
}

TEST_F(SettingsPanelTest, MusicOffStopsTheMainControllersMusicAndOnStartsItAgain) {
  {
    // This scope closes before Build opens its own. The controller must exist before the panel is
    // used, because the music is reached through GameCtl::instance.
    engine::BuildScope scope;
    engine::Object* root = engine::Object::Create("GameCtl");
    auto* ctl = root->AddComponent<GameCtl>();
    auto* music = root->CreateChild("music")->AddComponent<engine::AudioSource>();
    music->SetClip("bgm");
    ctl->mBgAs = music;
  }
  Build();
  Frame();
  ASSERT_TRUE(GameCtl::instance);
  engine::AudioSource* music = GameCtl::instance->mBgAs.Get();
  // Started by hand so that the first toggle has playing music to stop; the second toggle must
  // start it again without help.
  music->Play();
  ASSERT_TRUE(music->IsPlaying());
  panel->ToggleMusic();
  EXPECT_FALSE(SettingsPanel::IsMusicOn());
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(Label(panel->btnBG), SettingsPanel::kMusicOffLabel);
  panel->ToggleMusic();
  EXPECT_TRUE(SettingsPanel::IsMusicOn());
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SettingsPanelTest, TheIdIsShownAndCopiedAndTheGroupLinkGoesToTheAndroidSide) {
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  ServerSession& session = *heldSession;
  // The id and the channel are set before the first Frame, when the panel fills textID and decides
  // whether textKF is shown.
  session.userId = "u12345";
  AndroidBridge::channelText = std::string(SettingsPanel::kNoSupportChannel);
  Build();
  Frame();
  EXPECT_EQ(panel->textID->text, std::string(SettingsPanel::kIdPrefix) + "u12345");
  EXPECT_FALSE(panel->textKF->GetObject()->ActiveSelf());
  // The clipboard receives the bare id, without the prefix that the label puts in front of it.
  panel->CopyUserId();
  EXPECT_EQ(engine::Device::Get().Clipboard(), "u12345");
  panel->OpenGroupLink();
  auto calls = engine::AndroidSide::Get().CallsTo(engine::android::kOpenGroup);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(engine::android::AsString(calls[0].args[0]), SettingsPanel::kGroupKey);
}

// Four names cover the rules: "click" is dropped while the switch is off, "v_greeting" plays
// regardless, kSilentName gives nothing even with the switch on, and "hit" plays. The single
// kPlayVoice call shows that plain effects do not reach the Android side as voices.
TEST_F(SettingsPanelTest, TheBridgePlaysEffectsByItsRules) {
  auto played = [] {
    std::vector<std::string> clips;
    for (const auto& e : engine::Sound::Get().Recorder()->Effects()) clips.push_back(e.clip);
    return clips;
  };
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  bridge.soundOn = false;
  bridge.PlaySfx("click");
  bridge.PlaySfx("v_greeting");  // voices play and reach the Android side whatever the switch
  bridge.soundOn = true;
  bridge.PlaySfx(std::string(AndroidBridge::kSilentName));
  bridge.PlaySfx("hit");
  EXPECT_EQ(played(), (std::vector<std::string>{"v_greeting", "hit"}));
  EXPECT_EQ(engine::AndroidSide::Get().CallsTo(engine::android::kPlayVoice).size(), 1u);
}

TEST_F(SettingsPanelTest, TheSecondModesPanelFollowsTheRunsOwnSoundSwitch) {
  // This mode stores its switch as an integer under RunState's key, with 0 meaning off. It is
  // written before the Frame so that the start shows the off label.
  engine::Prefs::Get().SetInt(std::string(RunState::kSoundKey), 0);
  SettingsPanelB* b = nullptr;
  {
    engine::BuildScope scope;
    engine::Object* o = engine::Object::Create("editLayoutB");
    b = o->AddComponent<SettingsPanelB>();
    b->btnVoice = MakeButton(o, "btnVoice");
  }
  Frame();
  EXPECT_EQ(b->btnVoice->Label()->text, SettingsPanelB::kSoundOffLabel);
  b->ToggleSound();
  EXPECT_TRUE(RunState::GetSoundSwitch());
  // The toggle also sets the bridge's flag, which both modes share even though their stored
  // switches are separate.
  EXPECT_TRUE(AndroidBridge::GetInstance().soundOn);
  EXPECT_EQ(b->btnVoice->Label()->text, SettingsPanelB::kSoundOnLabel);
  // The main mode's switch is a setting of its own.
  EXPECT_FALSE(engine::Prefs::Get().HasKey(std::string(SettingsPanel::kSoundKey)));
}

}  // namespace
}  // namespace game
