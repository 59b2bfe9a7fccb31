/*
 * Builds the login screen's server rows from a JSON list and turns a row's click into the chosen
 * server. Each click handler holds its own copy of the entry's id and name, so the list may be
 * gone by then. It writes them to ServerSession's static fields before it refreshes the login
 * panel, then hides the layout.
 */
#include "online/ServerListLayout.h"

#include <string>

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "online/LoginPanel.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"

namespace game {

namespace k = OnlineKeys;

namespace {
// A whole number becomes its decimal text, so an id of 7 and one of "7" give the same choice; a
// missing key or another type gives the empty text.
std::string EntryText(const nlohmann::ordered_json& entry, std::string_view key) {
  if (!entry.is_object()) return {};
  const auto it = entry.find(std::string(key));
  if (it == entry.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return {};
}
}  // namespace

void ServerListLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
  svItem = map.Map(svItem);
  loginPanel = map.Map(loginPanel);
}

void ServerListLayout::ShowServerList(const nlohmann::ordered_json& list) {
  Show();
  // Child objects are the mark that the rows are built: an empty list leaves none, so a later call
  // can still fill the container.
  if (!contentTr || contentTr->ChildCount() > 0 || !svItem || !list.is_array()) return;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::Object* row = engine::Object::Instantiate(svItem.Get(), contentTr.Get());
    if (row == nullptr) continue;
    row->SetLocalScale(1.0f);
    row->SetActive(true);
    const std::string id = EntryText(list[i], k::kKeyEntryId);
    const std::string name = EntryText(list[i], k::kKeyEntryName);
    if (engine::Object* label = row->Find(kRowName))
      if (auto* text = label->GetComponent<engine::Text>()) text->text = name;
    if (engine::Object* mark = row->Find(kRowFirstMark)) mark->SetActive(i == 0);
    if (engine::Object* mark = row->Find(kRowOtherMark)) mark->SetActive(i > 0);
    if (auto* button = row->GetComponent<engine::Button>()) {
      engine::Ref<ServerListLayout> self(this);
      button->onClick.Add([self, id, name] {
        if (!self) return;
        ServerSession::serverId = id;
        ServerSession::serverName = name;
        if (self->loginPanel) self->loginPanel->Refresh();
        self->Hide();
      });
    }
  }
}

}  // namespace game
