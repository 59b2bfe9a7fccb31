/*
 * Supplies list rows by name, first from ResCache and otherwise from templates built in code.
 * Register defines six layouts under a common path, and Make calls it when the wanted name has no
 * template yet. Panels then look up the children by the label and button names used here.
 */
#include "panels/ListRowTemplates.h"

#include <string>

#include "core/ResCache.h"
#include "core/SceneBuild.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"

namespace game {

namespace {

// Register, the HasTemplate test and Instantiate must all use this same path, or a registered row
// would not be found.
std::string FullName(std::string_view name) {
  return std::string(ResCache::kTemplateFolder) + "/lists/" + std::string(name);
}

void Label(engine::Object& root, std::string_view name) {
  AddLabel(&root, std::string(name), engine::TextAnchor::MiddleLeft);
}

void RowButton(engine::Object& root, std::string_view name) {
  AddButton(&root, std::string(name), "", {.background = "", .captionOnChild = true});
}

}  // namespace

// Child names are the contract with the panels: JlListPanel, for one, skips a label it cannot
// find, so a renamed child would just stay blank. The task and song rows also carry a Button on
// the root, which makes the whole row clickable.
void ListRowTemplates::Register() {
  using T = ListRowTemplates;
  engine::Resources::RegisterTemplate(FullName(kTaskRow), [](engine::Object& root) {
    root.AddComponent<engine::Button>();
    Label(root, T::kNameLabel);
    Label(root, T::kDescLabel);
    RowButton(root, T::kButton);
  });
  engine::Resources::RegisterTemplate(FullName(kEntryRow), [](engine::Object& root) {
    Label(root, T::kDescLabel);
    RowButton(root, T::kButton);
    RowButton(root, T::kSecondButton);
  });
  engine::Resources::RegisterTemplate(FullName(kGoalRow), [](engine::Object& root) {
    Label(root, T::kNameLabel);
    Label(root, T::kDescLabel);
    Label(root, T::kThirdLabel);
    RowButton(root, T::kButton);
  });
  engine::Resources::RegisterTemplate(FullName(kJlRow), [](engine::Object& root) {
    Label(root, T::kNameLabel);
    Label(root, T::kDescLabel);
    Label(root, T::kThirdLabel);
    RowButton(root, T::kButton);
  });
  engine::Resources::RegisterTemplate(FullName(kSongRow), [](engine::Object& root) {
    root.AddComponent<engine::Button>();
    Label(root, T::kNameLabel);
    Label(root, T::kDescLabel);
    RowButton(root, T::kButton);
  });
  engine::Resources::RegisterTemplate(FullName(kFeatRow), [](engine::Object& root) {
    Label(root, T::kNameLabel);
    Label(root, T::kDescLabel);
    RowButton(root, T::kButton);
  });
}

engine::Object* ListRowTemplates::Make(std::string_view name, engine::Object* parent) {
  engine::Object* row = ResCache::GetInstanceRes().MakeFromTemplate(std::string(name), parent);
  if (row == nullptr) {
    // One call registers all six, so a later request for another of them finds its template
    // present.
    if (!engine::Resources::HasTemplate(FullName(name))) Register();
    row = engine::Resources::Instantiate(FullName(name), parent);
  }
  // The result can be null, and callers such as JlListPanel test for it before use.
  if (row != nullptr) row->SetLocalScale(1.0f);
  return row;
}

}  // namespace game
