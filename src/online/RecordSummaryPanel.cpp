/*
 * Shows three records of the run and sends them to the platform's leaderboards. The Bang_Open
 * message fills the texts and, until a sign-in has succeeded, asks for one; OnSignIn then shows
 * the buttons and reports the records without tips. Later openings report at once. A button sends
 * its one record again, this time with tips, and both ways go through ReportScore.
 */
#include "online/RecordSummaryPanel.h"

#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/RunState.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/GameServices.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace game {

RecordSummaryPanel* RecordSummaryPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<RecordSummaryPanel>();
  panel->textZhouMu = AddLabel(root, "textZhouMu");
  panel->textZhanLi = AddLabel(root, "textZhanLi");
  panel->textTTT = AddLabel(root, "textTTT");
  panel->textDes = AddLabel(root, "textDes", "登录游戏服务后可提交记录");
  panel->btnZhouMu = AddButton(root, "btnZhouMu", "提交周目");
  panel->btnZhanLi = AddButton(root, "btnZhanLi", "提交战力");
  panel->btnTTT = AddButton(root, "btnTTT", "提交通天塔");
  panel->btnBang = AddButton(root, "btnBang", "排行榜");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void RecordSummaryPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  textZhouMu = map.Map(textZhouMu);
  textZhanLi = map.Map(textZhanLi);
  textTTT = map.Map(textTTT);
  textDes = map.Map(textDes);
  btnZhouMu = map.Map(btnZhouMu);
  btnZhanLi = map.Map(btnZhanLi);
  btnTTT = map.Map(btnTTT);
  btnBang = map.Map(btnBang);
}

void RecordSummaryPanel::Awake() {
  PanelBase::Awake();
  if (bound_) return;
  bound_ = true;
  // Hidden until OnSignIn succeeds. btnClose is not in the list, so the panel can be closed
  // without signing in.
  for (const engine::Ref<engine::Button>* b : {&btnZhouMu, &btnZhanLi, &btnTTT, &btnBang})
    if (engine::Button* button = b->Get()) button->GetObject()->SetActive(false);
  if (textDes) textDes->GetObject()->SetActive(false);
  // The value is passed as a function because the texts are still empty when the buttons are
  // bound; it is called at the tap and gives what the last opening stored.
  auto report = [this](const engine::Ref<engine::Button>& button, std::function<std::string()> value,
                       std::string_view board) {
    if (engine::Button* b = button.Get()) {
      b->onClick.Add([this, value = std::move(value), board] {
        GameSound::Click();
        Tip(kSendingTip);
        ReportScore(Utils::ParseLongText(value()), std::string(board), true);
      });
    }
  };
  report(
      btnZhouMu, [this] { return zhouMuText; }, kBoardZhouMu);
  report(
      btnZhanLi, [this] { return zhanLiText; }, kBoardZhanLi);
  // Read from the run at the tap, as no field of the panel keeps this record.
  report(
      btnTTT, [] { return RunState::GetInstanceRun().GetBestTTTLevel(); }, kBoardTTT);
  if (btnBang) {
    btnBang->onClick.Add([this] {
      GameSound::Click();
      ShowBoards();
    });
  }
}

void RecordSummaryPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Bang_Open) return;
  openType = type;
  Show();
  RunState& run = RunState::GetInstanceRun();
  // The run counts from 0 and the player from 1: a stored 0 is shown and reported as 1.
  zhouMuText = std::to_string(run.GetZhouMu() + 1);
  // Has to run before powerText is read, or an older power could be shown and sent.
  run.RefreshTeamPower(true);
  zhanLiText = run.powerText;
  if (textZhouMu) textZhouMu->text = std::string(kZhouMuLabel) + zhouMuText;
  if (textZhanLi) textZhanLi->text = std::string(kZhanLiLabel) + zhanLiText;
  if (textTTT) textTTT->text = std::string(kTTTLabel) + run.GetBestTTTLevel() + std::string(kTTTSuffix);
  if (signedIn) {
    ReportAll(false);
    return;
  }
  // The first opening signs in to the platform's boards; the answer reports the records.
  engine::GameServices::Get().SignIn([self = engine::Ref<RecordSummaryPanel>(this)](bool success) {
    if (RecordSummaryPanel* panel = self.Get()) panel->OnSignIn(success);
  });
}

void RecordSummaryPanel::Tip(std::string_view text) const {
  GameCtl2* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(text), true);
}

// Asks the service itself and not the signedIn flag, which is never cleared here and so could
// outlast the platform's session. With showTips false both a refusal and a failure pass silently.
void RecordSummaryPanel::ReportScore(int64_t score, const std::string& boardId, bool showTips) {
  engine::GameServices& services = engine::GameServices::Get();
  if (!services.IsSignedIn()) {
    if (showTips) Tip(kNotSignedInTip);
    return;
  }
  services.ReportScore(score, boardId, [self = engine::Ref<RecordSummaryPanel>(this), showTips](bool success) {
    RecordSummaryPanel* panel = self.Get();
    if (panel != nullptr && showTips) panel->Tip(success ? kReportedTip : kReportFailedTip);
  });
}

// Sends the records one by one, and a failure of one does not stop the others. The first two come
// from texts that OnPanelMessage fills, so it must have run before.
void RecordSummaryPanel::ReportAll(bool showTips) {
  ReportScore(Utils::ParseLongText(zhouMuText), std::string(kBoardZhouMu), showTips);
  ReportScore(Utils::ParseLongText(zhanLiText), std::string(kBoardZhanLi), showTips);
  ReportScore(Utils::ParseLongText(RunState::GetInstanceRun().GetBestTTTLevel()), std::string(kBoardTTT), showTips);
}

void RecordSummaryPanel::ShowBoards() {
  if (engine::GameServices::Get().IsSignedIn()) {
    engine::GameServices::Get().ShowLeaderboards();
  } else {
    Tip(kNotSignedInTip);
  }
}

void RecordSummaryPanel::OnSignIn(bool success) {
  // Nothing else shows the report buttons: they come with a signed-in user, the hint
  // without one.
  if (!success) {
    // signedIn stays false on this path, so the next opening asks for the sign-in again; the hint
    // stays until one succeeds.
    if (textDes) textDes->GetObject()->SetActive(true);
    Tip(kSignInFailedTip);
    return;
  }
  signedIn = true;
  if (textDes) textDes->GetObject()->SetActive(false);
  for (const engine::Ref<engine::Button>* b : {&btnZhouMu, &btnZhanLi, &btnTTT, &btnBang})
    if (engine::Button* button = b->Get()) button->GetObject()->SetActive(true);
  // A tip still open, such as the one for an earlier failed sign-in, is closed. The report that
  // follows is silent, so it does not open another.
  if (GameCtl2* ctl = gameCtl.Get(); ctl != nullptr && ctl->tipLayout) ctl->tipLayout->Close(true);
  ReportAll(false);
}

}  // namespace game
