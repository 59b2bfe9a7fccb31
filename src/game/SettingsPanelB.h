#pragma once

// The second mode's smaller settings screen (GameCtl2's editLayout). It labels its sound
// button by the mode's own stored sound switch (RunState); the scene binds its buttons to
// the handlers below.

#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class SettingsPanelB : public PanelBase {
 public:
  ENGINE_CLONEABLE(SettingsPanelB)

  static constexpr std::string_view kSoundOnLabel = "音效：开";
  static constexpr std::string_view kSoundOffLabel = "音效：关";

  void Start() override;
  void ShowSoundLabel();

  // ---- Handlers the scene binds (each starts with the click sound) ----
  void ToggleSound();
  void OpenGroupLink();
  // Opens the questions sub-screen.
  void OpenQuestions();

  engine::Ref<engine::Button> btnVoice, btnQQ, btnQes;
  engine::Ref<engine::Image> line;
  engine::Ref<PanelBase> wtLayout;
};

}  // namespace game
