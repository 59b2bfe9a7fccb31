#pragma once

// The duel board (the rank tabs' ljLayout): the player's duel points are submitted when
// they changed, then the board is fetched and shown in a recycling list with the own row
// beside it. A duel's win reads score, the value of the last challenged player.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class ListView;
class Object;
class Text;
}  // namespace engine

namespace game {

class RankRow;

class CumulativeRankPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(CumulativeRankPanel)
  using Json = nlohmann::ordered_json;

  static constexpr std::string_view kScorePrefix = "积分";
  static constexpr std::string_view kItemCountPrefix = "论剑令：";
  // The own row's child hidden on this board.
  static constexpr std::string_view kOwnHiddenChild = "btnTZ";

  static CumulativeRankPanel* Build(engine::Object* parent, const std::string& name = "ljLayout");
  void RemapRefs(const engine::CloneMap& map) override;
  void Awake() override;

  void Refresh();
  void OnRankList(const Json* data);
  void ShowOwnRow();
  void MakeRow(engine::Object* cell, int index);
  // The ranking list member of the board data, or an empty list.
  static const Json& RankList(const Json& data);

  engine::Ref<engine::ListView> listView;
  engine::Ref<RankRow> selfRk;
  engine::Ref<engine::Text> textLjl;
  Json boardData = Json::object();
  int score = 100;
};

}  // namespace game
