/*
 * Builds the object trees for the dialogue box's bubbles, choice panels and cards in code, and
 * hands out copies of them by name. Register stores one builder function per template under its
 * full name, and Make later creates an instance under a given parent. Make asks the resource cache
 * first and turns to the registered builders only when that gives nothing, so Register has to run
 * before that fallback is needed. The child names set here are the ones the box's code looks up.
 */
#include "core/DialogTemplates.h"

#include "core/ResCache.h"
#include "core/SceneBuild.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"

namespace game {

namespace {

// Register and Make both build the key here, so a template is found under the same name it was
// stored with.
std::string FullName(std::string_view name) {
  return std::string(ResCache::kTemplateFolder) + "/dialog/" + std::string(name);
}

// A dialog button: a plain background, a centred white caption below it.
const ButtonLook kDialogButton = {.background = "",
                                  .captionOnChild = true,
                                  .captionAlign = engine::TextAnchor::MiddleCenter,
                                  .captionColor = engine::Color::White()};

// Adds both button layouts of a card, each inactive. The code that fills the card switches on the
// one that suits its option count, as ShowTaskDialog does.
void AddGroups(engine::Object& root) {
  engine::Object* three = root.CreateChild(std::string(DialogTemplates::kGroup3Name));
  three->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Horizontal);
  // Creation order matters: ShowTaskDialog takes these buttons by child position, so btn1 gets
  // option 0 and btn3 gets option 2.
  for (const char* b : {"btn1", "btn2", "btn3"}) AddButton(three, b, "", kDialogButton);
  three->SetActive(false);
  engine::Object* list = root.CreateChild(std::string(DialogTemplates::kGroupListName));
  list->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  list->SetActive(false);
}

}  // namespace

// The builders capture nothing and use only constants, so they can run at any time after this
// returns.
void DialogTemplates::Register() {
  using engine::Object;
  using engine::TextAnchor;
  engine::Resources::RegisterTemplate(FullName(kBubbleNarration), [](Object& root) {
    root.AddComponent<engine::Image>();
    AddLabel(&root, "textContent", TextAnchor::MiddleCenter);
  });
  // Both bubbles share one tree, a portrait image and a left-aligned text, and differ only in the
  // name they are stored under.
  for (std::string_view name : {kBubbleSide, kBubbleCharacter}) {
    engine::Resources::RegisterTemplate(FullName(name), [](Object& root) {
      root.AddComponent<engine::Image>();
      root.CreateChild(std::string(kPortraitName))->AddComponent<engine::Image>();
      AddLabel(&root, "textContent", TextAnchor::MiddleLeft);
    });
  }
  engine::Resources::RegisterTemplate(FullName(kChoicePanel3), [](Object& root) {
    root.AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Horizontal);
    for (const char* b : {"btn1", "btn2", "btn3"}) AddButton(&root, b, "", kDialogButton);
  });
  // Starts without buttons; whoever shows the list adds them.
  engine::Resources::RegisterTemplate(FullName(kChoiceList), [](Object& root) {
    root.AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  });
  engine::Resources::RegisterTemplate(FullName(kChoiceButton), [](Object& root) {
    root.AddComponent<engine::Image>();
    // The Button sits on the root itself, because ShowTaskDialog asks the instance directly for
    // that component.
    root.AddComponent<engine::Button>();
    AddLabel(&root, "Text", TextAnchor::MiddleCenter)->color = engine::Color::White();
  });
  engine::Resources::RegisterTemplate(FullName(kTaskCard), [](Object& root) {
    root.AddComponent<engine::Image>();
    // Portrait and title hang under the header, while the level label is on the card root.
    // ShowTaskDialog searches by these paths and skips what it does not find, so a renamed child
    // shows up as a blank field, not as an error.
    Object* header = root.CreateChild(std::string(kHeaderName));
    header->CreateChild(std::string(kPortraitName))->AddComponent<engine::Image>();
    AddLabel(header, "textTitle", TextAnchor::UpperLeft);
    AddLabel(&root, "textLevel", TextAnchor::MiddleRight);
    AddGroups(root);
  });
  engine::Resources::RegisterTemplate(FullName(kGuideCard), [](Object& root) {
    root.AddComponent<engine::Image>();
    // The template colour of the difficulty line (kept by task cards).
    AddLabel(&root, "textNandu", TextAnchor::MiddleLeft)->color = {0.9f, 0.9f, 0.9f, 1};
    AddLabel(&root, "textContent", TextAnchor::UpperLeft);
    AddLabel(&root, "textLevel", TextAnchor::MiddleRight);
    AddGroups(root);
  });
  engine::Resources::RegisterTemplate(FullName(kGuidePlaceholder), [](Object& root) {
    root.AddComponent<engine::Image>();
    AddLabel(&root, "textContent", TextAnchor::MiddleCenter)->text = "暂无可做之事";
  });
  engine::Resources::RegisterTemplate(FullName(kSelectOption), [](Object& root) {
    AddButton(&root, std::string(kOptionButtonName), "", kDialogButton);
  });
}

// The cache gets the bare name, the fallback the full one. The result can still be null, so
// callers check it before use.
engine::Object* DialogTemplates::Make(std::string_view name, engine::Object* parent) {
  if (engine::Object* made = ResCache::GetInstanceRes().MakeFromTemplate(std::string(name), parent)) return made;
  return engine::Resources::Instantiate(FullName(name), parent);
}

}  // namespace game
