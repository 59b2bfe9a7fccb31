#pragma once

// The save slot screen: a fixed number of slots, each empty (a new game) or filled (the
// stored save's summary: picture, level and name), with load, new game, a delete that
// asks twice, and the download of a save text from the arena server into a slot. Every
// start hands over to GameCtl::InitGame. A plain scene object with its own controller link.
//
//   panel->Open();

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class GameCtl;

class DownloadListPanel : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(DownloadListPanel)
  static constexpr int kSlots = 3;
  // Child names of a slot row.
  static constexpr std::string_view kEmptyMarker = "emptyObj";
  static constexpr std::string_view kFilledBox = "saveObj";
  static constexpr std::string_view kFilledText = "Text";
  static constexpr std::string_view kDeleteButton = "btnDel";
  // The slot file: the save folder, this, then the MD5 text of us + kSlotMix + (i + 1).
  static constexpr std::string_view kSlotPrefix = "slot_";
  static constexpr std::string_view kSlotMix = "sect_slot";
  static constexpr std::string_view kLegacySuffix = ".bak";
  // ---- Fixed texts ----
  static constexpr std::string_view kJoiner = "级 ";
  static constexpr std::string_view kLoadQuestion = "确定读取这个存档吗？";
  static constexpr std::string_view kNewQuestion = "在这个位置开始新游戏吗？";
  static constexpr std::string_view kDeleteQuestion = "确定删除这个存档吗？";
  static constexpr std::string_view kDeleteAgainQuestion = "删除后无法恢复，真的删除吗？";
  static constexpr std::string_view kDownloadingTip = "正在下载存档……";
  static constexpr std::string_view kDownloadedTip = "存档下载完成";
  static constexpr std::string_view kFailedTip = "存档下载失败";
  static constexpr std::string_view kUnreadableTip = "下载的存档无法读取，未作改动";

  // Makes the screen's tree under parent (inactive), linked to the controller.
  static DownloadListPanel* Build(engine::Object* parent, GameCtl* ctl, const std::string& name = "downloadLayout");

  void RemapRefs(const engine::CloneMap& map) override;

  void Open();
  void BuildRows();
  // The slot file of slot i, after moving a legacy file there; empty without a user id.
  std::string SlotFile(int slot) const;
  // Shows the stored save's summary on the row; the empty marker when there is none.
  bool ShowSlot(int slot);
  void ShowDownloadChoices();
  void HideDownloadChoices();
  void ChooseDownloadSlot(int slot);
  void StartDownload();

  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Button> btnDl;
  // Hides the list (the list is no panel: it has its own close).
  engine::Ref<engine::Button> btnClose;
  engine::Ref<GameCtl> gameCtl;
  engine::Ref<engine::Object> gObjSelect;
  engine::Ref<engine::Object> sltTr;
  engine::Ref<engine::Button> bg;
  int downloadSlot = 0;
  bool downloadRetried = false;

 private:
  engine::Object* Row(int slot) const;
  void Confirm(const std::string& question, std::function<void()> yes) const;
  void StartGame(int slot);
  void DeleteSlot(int slot);
  void RunDownload(const std::string& url);
  void OnDownloaded(const std::string& body);
  void Tip(const std::string& text) const;

  bool bound_ = false;
};

}  // namespace game
