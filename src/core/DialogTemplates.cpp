#include "core/DialogTemplates.h"

#include "core/ResCache.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"

namespace game {

namespace {

std::string FullName(std::string_view name) {
  return std::string(ResCache::kTemplateFolder) + "/dialog/" + std::string(name);
}

engine::Text* Label(engine::Object& parent, const std::string& name, engine::TextAnchor align) {
  auto* text = parent.CreateChild(name)->AddComponent<engine::Text>();
  text->alignment = align;
  return text;
}

void AddButton(engine::Object& parent, const std::string& name) {
  engine::Object* o = parent.CreateChild(name);
  o->AddComponent<engine::Image>();
  o->AddComponent<engine::Button>();
  Label(*o, "Text", engine::TextAnchor::MiddleCenter)->color = engine::Color::White();
}

void AddGroups(engine::Object& root) {
  engine::Object* three = root.CreateChild(std::string(DialogTemplates::kGroup3Name));
  three->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Horizontal);
  for (const char* b : {"btn1", "btn2", "btn3"}) AddButton(*three, b);
  three->SetActive(false);
  engine::Object* list = root.CreateChild(std::string(DialogTemplates::kGroupListName));
  list->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  list->SetActive(false);
}

}  // namespace

void DialogTemplates::Register() {
  using engine::Object;
  using engine::TextAnchor;
  engine::Resources::RegisterTemplate(FullName(kBubbleNarration), [](Object& root) {
    root.AddComponent<engine::Image>();
    Label(root, "textContent", TextAnchor::MiddleCenter);
  });
  for (std::string_view name : {kBubbleSide, kBubbleCharacter}) {
    engine::Resources::RegisterTemplate(FullName(name), [](Object& root) {
      root.AddComponent<engine::Image>();
      root.CreateChild(std::string(kPortraitName))->AddComponent<engine::Image>();
      Label(root, "textContent", TextAnchor::MiddleLeft);
    });
  }
  engine::Resources::RegisterTemplate(FullName(kChoicePanel3), [](Object& root) {
    root.AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Horizontal);
    for (const char* b : {"btn1", "btn2", "btn3"}) AddButton(root, b);
  });
  engine::Resources::RegisterTemplate(FullName(kChoiceList), [](Object& root) {
    root.AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
  });
  engine::Resources::RegisterTemplate(FullName(kChoiceButton), [](Object& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    Label(root, "Text", TextAnchor::MiddleCenter)->color = engine::Color::White();
  });
  engine::Resources::RegisterTemplate(FullName(kTaskCard), [](Object& root) {
    root.AddComponent<engine::Image>();
    Object* header = root.CreateChild(std::string(kHeaderName));
    header->CreateChild(std::string(kPortraitName))->AddComponent<engine::Image>();
    Label(*header, "textTitle", TextAnchor::UpperLeft);
    Label(root, "textLevel", TextAnchor::MiddleRight);
    AddGroups(root);
  });
  engine::Resources::RegisterTemplate(FullName(kGuideCard), [](Object& root) {
    root.AddComponent<engine::Image>();
    // The template colour of the difficulty line (kept by task cards).
    Label(root, "textNandu", TextAnchor::MiddleLeft)->color = {0.9f, 0.9f, 0.9f, 1};
    Label(root, "textContent", TextAnchor::UpperLeft);
    Label(root, "textLevel", TextAnchor::MiddleRight);
    AddGroups(root);
  });
  engine::Resources::RegisterTemplate(FullName(kGuidePlaceholder), [](Object& root) {
    root.AddComponent<engine::Image>();
    Label(root, "textContent", TextAnchor::MiddleCenter)->text = "暂无可做之事";
  });
  engine::Resources::RegisterTemplate(FullName(kSelectOption),
                                      [](Object& root) { AddButton(root, std::string(kOptionButtonName)); });
}

engine::Object* DialogTemplates::Make(std::string_view name, engine::Object* parent) {
  if (engine::Object* made = ResCache::GetInstanceRes().MakeFromTemplate(std::string(name), parent)) return made;
  return engine::Resources::Instantiate(FullName(name), parent);
}

}  // namespace game
