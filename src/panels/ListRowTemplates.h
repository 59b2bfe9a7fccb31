#pragma once

// The row templates of the task log, the goal list, the JL list and the feat list, entered with the
// engine on first use so the panels need no scene set-up of their own.
//
//   engine::Object* row = ListRowTemplates::Make(ListRowTemplates::kTaskRow, contentTrZhu);

#include <string_view>

namespace engine {
class Object;
}

namespace game {

class ListRowTemplates {
 public:
  // A task: name, description and a button; the row's root carries a button of its own.
  static constexpr std::string_view kTaskRow = "TaskRow";
  // A pursuit record: description and two buttons.
  static constexpr std::string_view kEntryRow = "TaskEntryRow";
  // A goal of the task definitions: name, requirement, rewards and a button.
  static constexpr std::string_view kGoalRow = "TaskGoalRow";
  // A JL record: name, level, bonuses and the gift button.
  static constexpr std::string_view kJlRow = "JlRow";
  // A daily feat: title, reward line and the claim button.
  static constexpr std::string_view kFeatRow = "FeatRow";
  // A gift: the item and its grade, the count and the give button; the row's root carries
  // a button of its own.
  static constexpr std::string_view kSongRow = "SongRow";

  // Child names.
  static constexpr std::string_view kNameLabel = "textName";
  static constexpr std::string_view kDescLabel = "textDes";
  static constexpr std::string_view kThirdLabel = "textRe";
  static constexpr std::string_view kButton = "btn";
  static constexpr std::string_view kSecondButton = "btn2";

  // A new copy of the named template under parent, scale 1; null for an unknown name.
  static engine::Object* Make(std::string_view name, engine::Object* parent);
  static void Register();
};

}  // namespace game
