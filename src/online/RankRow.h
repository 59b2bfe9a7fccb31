#pragma once

// One row of a leaderboard, and the own row beside it. A row of the duel board has the
// challenge marker btnTZ: a tap on another player's row offers a duel against a copy of
// that player's team, built from the save copy the server keeps.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "data/ItemIds.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class RankRow : public engine::Component {
 public:
  ENGINE_CLONEABLE(RankRow)
  using Json = nlohmann::ordered_json;

  // The two boards' row templates: the duel board's rows carry btnTZ.
  static constexpr std::string_view kDuelRowTemplate = "rank/DuelRow";
  static constexpr std::string_view kBoardRowTemplate = "rank/BoardRow";
  static constexpr std::string_view kChallengeQuestion = "确定向此人发起论剑挑战吗？（消耗一枚论剑令）";
  static constexpr std::string_view kNoSaveTip = "此人暂无存档，无法挑战";
  static constexpr std::string_view kNoItemTip = "论剑令不足，无法挑战";
  // The token the daily gift hands out five at a time.
  static constexpr std::string_view kChallengeItemId = ItemIds::Chest(22);
  static constexpr std::string_view kDuelName = "论剑";
  static constexpr std::string_view kOwnSeparator = "：";
  // Another player's name is shown up to this many display bytes (a Chinese character two),
  // then the clip mark.
  static constexpr int kNameBytes = 16;
  static constexpr std::string_view kNameClip = "..";
  // The challenged player's value when the entry has none.
  static constexpr int kDefaultScore = 100;

  void RemapRefs(const engine::CloneMap& map) override;

  void SetEntry(int index, const std::string& prefix, const Json& entry);
  void SetOwnEntry(const std::string& prefix, const std::string& rankText, const std::string& scoreText);
  // The row's tap reaches OnRowTap; once per row.
  void BindClick();
  void OnRowTap();
  void Challenge();
  void OnUserSave(const Json* data);

  // A member of an entry as text: a text as it is, a number written out, anything else empty.
  static std::string EntryText(const Json& entry, std::string_view key);
  // A name as the label shows it: plain text, no markup.
  static std::string PlainText(const std::string& text);
  // The deciphered save text when it is one that names a hero; none otherwise.
  static std::optional<std::string> ReadOpponentSave(const std::string& saveText);
  // Makes the two row templates (once).
  static void RegisterTemplates();

  engine::Ref<engine::Text> textMC, textName, textScore;
  engine::Ref<engine::Object> btnTZ;
  engine::Ref<engine::Image> txImage, kuangImg;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Object> mContentRootObj;
  Json rowData;
  bool clickBound = false;

 private:
  bool OffersChallenge() const;
};

}  // namespace game
