/*
 * Sends the player's duel score, then requests the ranking and fills the list and the own row from
 * that one reply. Refresh starts the chain and OnRankList ends it by storing the reply in
 * boardData. MakeRow and ShowOwnRow read boardData and not the reply itself, so it has to be
 * replaced before the list is counted or refreshed. Awake connects the list's cell callback,
 * without which rows would stay unfilled.
 */
#include "online/CumulativeRankPanel.h"

#include "core/GameCtl.h"
#include "core/SceneBuild.h"
#include "data/Bag.h"
#include "engine/Button.h"
#include "engine/ListView.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "online/OnlineKeys.h"
#include "online/RankRow.h"
#include "online/ServerSession.h"

namespace game {

namespace k = OnlineKeys;

CumulativeRankPanel* CumulativeRankPanel::Build(engine::Object* parent, const std::string& name) {
  RankRow::RegisterTemplates();
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<CumulativeRankPanel>();
  panel->textLjl = AddLabel(root, "textLjl");
  engine::Object* list = root->CreateChild("listView");
  list->SetActive(false);
  auto* view = list->AddComponent<engine::ListView>();
  // Cells of 60 in a viewport of 600 put ten rows in view at once; cells are reused for the other
  // entries.
  view->cellSize = 60;
  view->viewportSize = 600;
  view->cellTemplate = std::string(RankRow::kDuelRowTemplate);
  panel->listView = view;
  engine::Object* own = engine::Resources::Instantiate(std::string(RankRow::kDuelRowTemplate), root);
  own->SetName("selfRk");
  own->SetActive(false);
  panel->selfRk = own->GetComponent<RankRow>();
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void CumulativeRankPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  listView = map.Map(listView);
  selfRk = map.Map(selfRk);
  textLjl = map.Map(textLjl);
}

void CumulativeRankPanel::Awake() {
  PanelBase::Awake();
  // The callback keeps a plain this, so it must not outlive the panel; Build hangs the list under
  // the panel's own root.
  if (engine::ListView* view = listView.Get())
    view->fillCell = [this](engine::Object* cell, int index) { MakeRow(cell, index); };
}

const CumulativeRankPanel::Json& CumulativeRankPanel::RankList(const Json& data) {
  // Static because a reference is returned: a local array would be gone by the time the caller
  // reads it.
  static const Json empty = Json::array();
  if (!data.is_object()) return empty;
  const auto it = data.find(std::string(k::kKeyRankList));
  return it != data.end() && it->is_array() ? *it : empty;
}

void CumulativeRankPanel::Refresh() {
  GameCtl* ctl = gameCtlN.Get();
  ServerSession* session = ServerSession::instance.Get();
  if (ctl == nullptr) return;
  RankRow::RegisterTemplates();
  ctl->ShowLoading(true, std::string(ServerSession::kLoadingText));
  if (session != nullptr) {
    // The submit reply is ignored: it only marks when the list may be requested. Both callbacks
    // hold a Ref and look the panel up again, as it may be gone when they run.
    session->SubmitRankScore(RKType::lunjian, [self = engine::Ref<CumulativeRankPanel>(this)](const Json*) {
      CumulativeRankPanel* panel = self.Get();
      ServerSession* s = ServerSession::instance.Get();
      if (panel == nullptr || s == nullptr) return;
      s->RequestRankList(1, [self](const Json* data) {
        if (CumulativeRankPanel* p = self.Get()) p->OnRankList(data);
      });
    });
  }
  // The item count is shown at once, without waiting for the server; no bag or no such item reads
  // as 0.
  const std::shared_ptr<Bag> bag = ctl->GetHeroBag();
  const auto item = bag ? bag->FindItemAnyList(RankRow::kChallengeItemId, 1) : nullptr;
  if (textLjl) textLjl->text = std::string(kItemCountPrefix) + std::to_string(item ? item->GetStoredInt2() : 0);
}

void CumulativeRankPanel::OnRankList(const Json* data) {
  Show();
  if (GameCtl* ctl = gameCtlN.Get()) ctl->ShowLoading(false, "");
  // Copied, because cells are filled again after this call returns. A null or non-object reply
  // becomes an empty object, which gives a list of 0 rows.
  boardData = data != nullptr && data->is_object() ? *data : Json::object();
  if (engine::ListView* view = listView.Get()) {
    view->SetItemCount(static_cast<int>(RankList(boardData).size()));
    view->SetScrollOffset(0);
    view->Refresh();
  }
  ShowOwnRow();
  if (engine::ListView* view = listView.Get()) view->GetObject()->SetActive(true);
}

void CumulativeRankPanel::ShowOwnRow() {
  RankRow* own = selfRk.Get();
  if (own == nullptr) return;
  own->GetObject()->SetActive(true);
  own->SetOwnEntry(std::string(kScorePrefix), RankRow::EntryText(boardData, k::kKeyOwnRank),
                   RankRow::EntryText(boardData, k::kKeyOwnScore));
  if (engine::Object* child = own->GetObject()->Find(kOwnHiddenChild)) child->SetActive(false);
}

void CumulativeRankPanel::MakeRow(engine::Object* cell, int index) {
  const Json& list = RankList(boardData);
  // The index is checked against the current boardData, so a cell asked for beyond a shorter new
  // list is left as it is.
  if (cell == nullptr || index < 0 || index >= static_cast<int>(list.size())) return;
  RankRow* row = cell->GetComponent<RankRow>();
  if (row == nullptr) return;
  row->BindClick();
  row->SetEntry(index, std::string(kScorePrefix), list[static_cast<size_t>(index)]);
}

}  // namespace game
