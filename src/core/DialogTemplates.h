#pragma once

// The ready-made object templates of the shared dialogs: speech bubbles, choice panels and
// their buttons, task and guide cards, the multiple-choice option. Register() enters them
// under ResCache's template folder (what the editor's prefab folder holds); call it before
// the resource cache is first used (tests: then ResCache::ResetForTests()).
//
//   game::DialogTemplates::Register();
//   engine::Object* bubble = game::DialogTemplates::Make(game::DialogTemplates::kBubbleNarration, content);

#include <string>
#include <string_view>

namespace engine {
class Object;
}  // namespace engine

namespace game {

class DialogTemplates {
 public:
  // Bubbles: a label "textContent"; side and character bubbles also a portrait "imgHead".
  static constexpr std::string_view kBubbleNarration = "BubbleNarration";
  static constexpr std::string_view kBubbleSide = "BubbleSide";
  static constexpr std::string_view kBubbleCharacter = "BubbleCharacter";
  // Three buttons btn1..btn3, each with a label.
  static constexpr std::string_view kChoicePanel3 = "ChoicePanel3";
  // An empty vertical list for option buttons.
  static constexpr std::string_view kChoiceList = "ChoiceList";
  // One option button with a label.
  static constexpr std::string_view kChoiceButton = "ChoiceButton";
  // header/{imgHead, textTitle}, textLevel, group3/{btn1..btn3}, groupList.
  static constexpr std::string_view kTaskCard = "TaskCard";
  // textNandu, textContent, textLevel, group3/{btn1..btn3}, groupList.
  static constexpr std::string_view kGuideCard = "GuideCard";
  static constexpr std::string_view kGuidePlaceholder = "GuidePlaceholder";
  // The multiple-choice dialog's option: a child button "btn" with a label.
  static constexpr std::string_view kSelectOption = "SelectOption";

  // Names of children found in the templates.
  static constexpr std::string_view kPortraitName = "imgHead";
  static constexpr std::string_view kHeaderName = "header";
  static constexpr std::string_view kGroup3Name = "group3";
  static constexpr std::string_view kGroupListName = "groupList";
  static constexpr std::string_view kOptionButtonName = "btn";

  // The template alignment of the bubble labels (narration centred, the others left).
  static void Register();
  // A copy of the named template under parent, through the resource cache; templates
  // registered after the cache was made are still found. Null for an unknown name.
  static engine::Object* Make(std::string_view name, engine::Object* parent);
};

}  // namespace game
