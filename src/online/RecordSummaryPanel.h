#pragma once

// The second mode's record screen (GameCtl2's gcLayout, opened by Bang_Open): the
// playthrough number, the team's power and the best tower level, each reported to a board
// of the platform's game services while a user is signed in. Its first opening signs in;
// OnSignIn takes the answer and shows the report buttons for a signed-in user.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class RecordSummaryPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(RecordSummaryPanel)

  static constexpr std::string_view kBoardZhouMu = "board_zhoumu";
  static constexpr std::string_view kBoardZhanLi = "board_zhanli";
  static constexpr std::string_view kBoardTTT = "board_ttt";
  static constexpr std::string_view kZhouMuLabel = "周目：";
  static constexpr std::string_view kZhanLiLabel = "战力：";
  static constexpr std::string_view kTTTLabel = "通天塔：";
  static constexpr std::string_view kTTTSuffix = "层";
  static constexpr std::string_view kSendingTip = "正在提交……";
  static constexpr std::string_view kReportedTip = "提交成功";
  static constexpr std::string_view kReportFailedTip = "提交失败，请稍后再试";
  static constexpr std::string_view kNotSignedInTip = "尚未登录游戏服务";
  static constexpr std::string_view kSignInFailedTip = "登录游戏服务失败";
  static constexpr std::string_view kDefaultText = "0";

  static RecordSummaryPanel* Build(engine::Object* parent, const std::string& name = "RecordSummaryPanel");
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;

  void ReportScore(int64_t score, const std::string& boardId, bool showTips);
  // The three records, each to its board.
  void ReportAll(bool showTips);
  void ShowBoards();
  void OnSignIn(bool success);

  engine::Ref<engine::Text> textZhouMu, textZhanLi, textTTT, textDes;
  engine::Ref<engine::Button> btnZhouMu, btnZhanLi, btnTTT, btnBang;
  std::string zhouMuText{kDefaultText};
  std::string zhanLiText{kDefaultText};
  bool signedIn = false;

 private:
  void Tip(std::string_view text) const;
  bool bound_ = false;
};

}  // namespace game
