/*
 * Shows a list of teams with a mark on those the run state has recorded. The tongGuan message
 * shows the panel and calls Refresh, which rebuilds the rows from scratch, so marks are as fresh
 * as the last opening.
 */
#include "panels/XmLayout.h"

#include <algorithm>

#include "core/PanelRows.h"
#include "core/RunState.h"
#include "core/SceneBuild.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "world/TeamFactory.h"

namespace game {

// Refresh hands this function to PanelRows::Make along with the template's name; the label made
// here must keep the name kRowText, by which Refresh finds it.
void XmLayout::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate),
                                      [](engine::Object& row) { AddLabel(&row, std::string(kRowText)); });
}

XmLayout* XmLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<XmLayout>();
  AddLabel(root, "textTitle", "通关记录");
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void XmLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

void XmLayout::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::tongGuan) return;
  openType = type;
  Show();
  Refresh();
}

void XmLayout::Refresh() {
  // The names are filled from the roster keys only while the list is empty, so later refreshes
  // reuse them.
  if (teamNames.empty()) {
    for (std::string_view key : TeamFactory::kRosterKeys) teamNames.emplace_back(key);
  }
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  // Old rows go first; otherwise each opening would append the whole list again.
  Utils::DestroyChildren(content);
  const std::vector<std::string> marked = RunState::GetInstanceRun().GetMarkedTeamList();
  for (const std::string& name : teamNames) {
    engine::Object* row = PanelRows::Make(kRowTemplate, content, &RegisterTemplates);
    engine::Object* textObj = row != nullptr ? row->Find(kRowText) : nullptr;
    auto* text = textObj != nullptr ? textObj->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) continue;
    // A team counts as marked only when its name matches an entry exactly; unmarked teams still
    // get a row, in white.
    const bool isMarked = std::find(marked.begin(), marked.end(), name) != marked.end();
    text->text = name + std::string(isMarked ? kMarkedText : kUnmarkedText);
    text->color =
        isMarked ? Utils::RgbColor(kMarkedRgb[0], kMarkedRgb[1], kMarkedRgb[2], 1.0f) : engine::Color::White();
  }
}

}  // namespace game
