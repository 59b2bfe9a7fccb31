/*
 * Shows which floor comes next and, on request, the board of cleared floors. Refresh fills the
 * title from the save and shows the panel; ShowBoard sends the player's score and then asks for
 * the list; OnRankList puts the answer in boardData, from which both the list cells and the own
 * row are drawn. The handlers added in Awake use the refs that Build sets. Server callbacks hold a
 * Ref to the panel and do nothing once it is gone.
 */
#include "online/RankPanel.h"

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/ListView.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "online/CumulativeRankPanel.h"
#include "online/OnlineKeys.h"
#include "online/RankRow.h"
#include "online/ServerSession.h"
#include "panels/UnitInfoPanel.h"
#include "panels/XtLayout.h"
#include "world/HeroRecord.h"

namespace game {

namespace k = OnlineKeys;

// Makes the object tree only: btnEdit gets its handler in Refresh, the other buttons theirs in
// Awake. RegisterTemplates has to come first, because the own row is instantiated here from the
// board row template.
RankPanel* RankPanel::Build(engine::Object* parent, const std::string& name) {
  RankRow::RegisterTemplates();
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<RankPanel>();
  panel->title = AddLabel(root, "title");
  panel->btnChange = AddButton(root, "btnChange", "经脉");
  panel->btnPaiXing = AddButton(root, "btnPaiXing", "排行");
  panel->btnLB = AddButton(root, "btnLB", "真气");
  panel->btnGX = AddButton(root, "btnGX", "说明");
  panel->btnBack = AddButton(root, "btnBack", "关闭");
  engine::Object* edit = root->CreateChild("layoutEdit");
  panel->inputName = edit->CreateChild("inputName")->AddComponent<engine::InputField>();
  panel->btnEdit = AddButton(edit, "btnEdit", "保存昵称");
  panel->layoutEdit = edit;
  engine::Object* board = root->CreateChild("phObj");
  board->SetActive(false);
  panel->phObj = board;
  engine::Object* list = board->CreateChild("listView");
  auto* view = list->AddComponent<engine::ListView>();
  view->cellSize = 60;
  view->viewportSize = 600;
  view->cellTemplate = std::string(RankRow::kBoardRowTemplate);
  panel->listView = view;
  engine::Object* own = engine::Resources::Instantiate(std::string(RankRow::kBoardRowTemplate), board);
  own->SetName("selfRk");
  panel->selfRk = own->GetComponent<RankRow>();
  return panel;
}

// Points a clone's refs at the clone's own parts, so a new Ref field needs a line here too.
// boardData and nickname are plain values and need none.
void RankPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  title = map.Map(title);
  listView = map.Map(listView);
  selfRk = map.Map(selfRk);
  phObj = map.Map(phObj);
  btnChange = map.Map(btnChange);
  btnPaiXing = map.Map(btnPaiXing);
  btnLB = map.Map(btnLB);
  btnGX = map.Map(btnGX);
  btnEdit = map.Map(btnEdit);
  btnBack = map.Map(btnBack);
  inputName = map.Map(inputName);
  layoutEdit = map.Map(layoutEdit);
}

void RankPanel::Awake() {
  PanelBase::Awake();
  // Add appends a handler, so without this check a second Awake would make one tap act twice.
  if (bound_) return;
  bound_ = true;
  auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.Add(std::move(action));
  };
  bind(btnChange, [this] {
    GameSound::Click();
    OpenTeam();
  });
  bind(btnPaiXing, [this] {
    GameSound::Click();
    ShowBoard();
  });
  bind(btnLB, [this] {
    GameSound::Click();
    ShowValueTip();
  });
  bind(btnGX, [] {});
  bind(btnBack, [this] {
    GameSound::Click();
    CloseGesture();
  });
  if (engine::ListView* view = listView.Get())
    view->fillCell = [this](engine::Object* cell, int index) { MakeRow(cell, index); };
}

void RankPanel::OnTap(const engine::Gesture& /*gesture*/) {
  GameSound::Click();
  CloseGesture();
}

void RankPanel::CloseGesture() {
  engine::Object* board = phObj.Get();
  if (board != nullptr && board->ActiveSelf()) {
    board->SetActive(false);
  } else {
    Hide();
  }
}

void RankPanel::Refresh() {
  GameCtl* ctl = gameCtlN.Get();
  // A rollBase of 0 stands for a seed base not set yet. SeedValues is called for what it does to
  // the record; its two results are dropped.
  if (ctl != nullptr && ctl->playerData && ctl->playerData->rollBase == 0) {
    // The seed base as the controller's daily roll sets it.
    uint64_t unusedA = 0, unusedB = 0;
    GameCtl::SeedValues(*ctl->playerData, unusedA, unusedB);
  }
  // The save counts cleared floors and the title names the next: 12 cleared gives floor 13, and no
  // save data gives floor 1.
  const int floors = ctl != nullptr && ctl->playerData ? ctl->playerData->GetNumberText78() : 0;
  if (title) title->text = std::string(kTitleLead) + std::to_string(floors + 1) + std::string(kTitleTail);
  Show();
  if (engine::Button* edit = btnEdit.Get()) {
    // Refresh can run many times, so the old handler goes before the new one is added; otherwise
    // one tap would save the name more than once.
    edit->onClick.RemoveAll();
    edit->onClick.Add([this] {
      GameSound::Click();
      ConfirmName();
    });
  }
  nickname = engine::Prefs::Get().GetString(HeroRecord::kNicknameSetting, "");
}

void RankPanel::OpenTeam() {
  GameCtl* ctl = gameCtlN.Get();
  auto* info = ctl != nullptr ? dynamic_cast<UnitInfoPanel*>(ctl->dwxxLayout.Get()) : nullptr;
  if (info != nullptr && info->xtLayout) info->xtLayout->ShowXt(false);
}

void RankPanel::ShowValueTip() {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData || !ctl->tipLayout) return;
  ctl->tipLayout->ShowTip(std::string(kValueTipLead) + std::to_string(ctl->playerData->GetNumberText77()), true);
}

// The limit counts characters, not bytes: seven Chinese characters take 21 bytes in UTF-8, so
// text.size() would refuse a valid name.
bool RankPanel::IsValidName(const std::string& text) {
  return Utils::IsAllChinese(text) && Utils::CharCount(text) <= kNameMaxChars;
}

void RankPanel::ConfirmName() {
  GameCtl* ctl = gameCtlN.Get();
  const std::string text = inputName ? inputName->Text() : std::string();
  auto tip = [ctl](std::string_view t) {
    if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(t), true);
  };
  if (!IsValidName(text)) {
    tip(kInvalidNameTip);
    return;
  }
  engine::Prefs::Get().SetString(HeroRecord::kNicknameSetting, text);
  if (layoutEdit) layoutEdit->SetActive(false);
  tip(kNameSavedTip);
  // An empty name passes the check and is stored, but nickname keeps its old value until Refresh
  // reads the setting again.
  if (!text.empty()) nickname = text;
}

void RankPanel::ShowBoard() {
  GameCtl* ctl = gameCtlN.Get();
  ServerSession* session = ServerSession::instance.Get();
  if (ctl == nullptr) return;
  RankRow::RegisterTemplates();
  ctl->ShowLoading(true, std::string(ServerSession::kLoadingText));
  if (session == nullptr) return;
  // The list is asked for only when the submission has been answered, so that it can already hold
  // the score just sent. What the answer says is not read: the list is asked for either way.
  session->SubmitRankScore(RKType::ktmBoShu, [self = engine::Ref<RankPanel>(this)](const Json*) {
    ServerSession* s = ServerSession::instance.Get();
    if (self.Get() == nullptr || s == nullptr) return;
    s->RequestRankList(2, [self](const Json* data) {
      if (RankPanel* p = self.Get()) p->OnRankList(data);
    });
  });
}

void RankPanel::OnRankList(const Json* data) {
  if (phObj) phObj->SetActive(true);
  if (GameCtl* ctl = gameCtlN.Get()) ctl->ShowLoading(false, "");
  // Anything but an object becomes an empty one, so the row code can look up keys without checking
  // the answer again. This has to come before the list's Refresh, since MakeRow reads boardData.
  boardData = data != nullptr && data->is_object() ? *data : Json::object();
  if (engine::ListView* view = listView.Get()) {
    view->SetItemCount(static_cast<int>(CumulativeRankPanel::RankList(boardData).size()));
    view->SetScrollOffset(0);
    view->Refresh();
  }
  ShowOwnRow();
  if (engine::ListView* view = listView.Get()) view->GetObject()->SetActive(true);
}

void RankPanel::ShowOwnRow() {
  RankRow* own = selfRk.Get();
  if (own == nullptr) return;
  own->GetObject()->SetActive(true);
  own->SetOwnEntry(std::string(kScorePrefix), RankRow::EntryText(boardData, k::kKeyOwnRank),
                   RankRow::EntryText(boardData, k::kKeyOwnScore));
}

void RankPanel::MakeRow(engine::Object* cell, int index) {
  const Json& list = CumulativeRankPanel::RankList(boardData);
  if (cell == nullptr || index < 0 || index >= static_cast<int>(list.size())) return;
  RankRow* row = cell->GetComponent<RankRow>();
  if (row == nullptr) return;
  // BindClick adds its handler once, however often the cell is filled. These rows have no
  // challenge marker, so a tap on one only makes the click sound.
  row->BindClick();
  row->SetEntry(index, std::string(kScorePrefix), list[static_cast<size_t>(index)]);
}

}  // namespace game
