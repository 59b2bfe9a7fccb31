/*
 * Builds the guide board and fills it with cards made from dialog templates, one per choice line.
 * ShowGuide writes the labels and passes each option to BindOption, whose click listener leads to
 * OnOption. That method handles accepting, declining and inspecting when a task is present, and
 * closes the card for other options. CloseCard ends the path: once the card has shrunk, the owner
 * of the line is asked to refresh its offers, and from then on new cards go to the front.
 */
#include "core/GuideDialog.h"

#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "story/BtlStoryTask.h"
#include "story/ScriptChoiceLine.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game {

namespace {

constexpr const char* kBoardName = "board";
constexpr const char* kContentName = "Content";
constexpr float kCardShrink = 0.3f;

// Gives null for a null root, a missing child or a child without a Text, so callers can skip a
// label that a template lacks.
engine::Text* LabelOf(engine::Object* root, const char* name) {
  engine::Object* o = root != nullptr ? root->Find(name) : nullptr;
  return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

GuideDialog* GuideDialog::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  // Nothing in this class activates the root again, so whoever owns the board has to show it.
  root->SetActive(false);
  auto* guide = root->AddComponent<GuideDialog>();
  root->CreateChild(kBoardName)->CreateChild(kContentName);
  return guide;
}

void GuideDialog::RemapRefs(const engine::CloneMap& map) { contentRoot = map.Map(contentRoot); }

engine::Object* GuideDialog::GetContentRoot() {
  // Build does not set contentRoot: the first call looks it up by the path board/Content and keeps
  // it for later calls.
  if (!contentRoot && GetObject() != nullptr) {
    contentRoot = GetObject()->Find(std::string(kBoardName) + "/" + kContentName);
  }
  return contentRoot.Get();
}

bool GuideDialog::DifficultyColor(NanduType difficulty, engine::Color& color) {
  switch (difficulty) {
    case NanduType::VSimple:
      color = Utils::RgbColor(118, 208, 248, 1);
      return true;
    case NanduType::Simple:
      color = Utils::RgbColor(106, 255, 187, 1);
      return true;
    case NanduType::Normal:
      color = Utils::RgbColor(255, 211, 105, 1);
      return true;
    case NanduType::Hard:
      color = Utils::RgbColor(248, 137, 119, 1);
      return true;
    case NanduType::VHard:
      color = Utils::RgbColor(211, 0, 48, 1);
      return true;
    case NanduType::VVHard:
      color = Utils::RgbColor(211, 0, 154, 1);
      return true;
    // Returning false leaves the caller's color argument unwritten, so ShowGuide must not use it
    // in that case.
    case NanduType::Task:
      return false;
  }
  return false;
}

engine::Object* GuideDialog::ShowGuide(const std::shared_ptr<ScriptChoiceLine>& line,
                                       const std::shared_ptr<Task>& task) {
  // A null result means no card was added: there was no line, or the template gave nothing.
  if (!line) return nullptr;
  engine::Object* card = DialogTemplates::Make(DialogTemplates::kGuideCard, GetContentRoot());
  if (card == nullptr) return nullptr;
  if (engine::Text* nandu = LabelOf(card, "textNandu")) {
    engine::Color color;
    if (DifficultyColor(line->difficulty, color)) nandu->color = color;
    nandu->text = line->titleText;
  }
  if (engine::Text* content = LabelOf(card, "textContent")) content->text = line->text;
  if (engine::Text* level = LabelOf(card, "textLevel")) {
    level->text =
        std::string(DialogKeys::kLevelPrefix) + std::to_string(line->level) + std::string(DialogKeys::kLevelSuffix);
  }
  // The flag is false until a first card has been closed, so the opening cards keep the order in
  // which they were added; later ones go in front.
  if (newCardsFirst) card->SetAsFirstSibling();
  card->SetLocalScale(1.0f);
  // Exactly three options use the fixed slots of the three-group; any other count, say two or
  // four, gets buttons made one by one in the list group.
  if (line->options.size() == 3) {
    if (engine::Object* group = card->Find(DialogTemplates::kGroup3Name)) {
      group->SetActive(true);
      for (size_t i = 0; i < 3; ++i) {
        // A missing slot passes a null button, which BindOption ignores, so the remaining options
        // are still bound.
        engine::Object* slot = group->Child(i);
        BindOption(card, line, line->options[i], task,
                   slot != nullptr ? slot->GetComponent<engine::Button>() : nullptr);
      }
    }
  } else if (engine::Object* group = card->Find(DialogTemplates::kGroupListName)) {
    group->SetActive(true);
    for (const std::string& option : line->options) {
      engine::Object* made = DialogTemplates::Make(DialogTemplates::kChoiceButton, group);
      if (made == nullptr) continue;
      made->SetLocalScale(1.0f);
      BindOption(card, line, option, task, made->GetComponent<engine::Button>());
    }
  }
  return card;
}

engine::Object* GuideDialog::AddPlaceholderCard() {
  engine::Object* card = DialogTemplates::Make(DialogTemplates::kGuidePlaceholder, GetContentRoot());
  if (card != nullptr) card->SetLocalScale(1.0f);
  return card;
}

void GuideDialog::BindOption(engine::Object* card, const std::shared_ptr<ScriptChoiceLine>& line,
                             const std::string& option, const std::shared_ptr<Task>& task, engine::Button* button) {
  if (button == nullptr) return;
  engine::Text* label = button->Label();
  // A true result ends the binding here: the option gets no click listener and its raw text is not
  // written to the label.
  if (DialogBox::ApplyOptionTag(option, label, Utils::RgbColor(255, 102, 0, 1))) return;
  if (label != nullptr) label->text = option;
  engine::Ref<engine::Object> cardRef = card;
  button->onClick.Add([this, cardRef, line, option, task] { OnOption(cardRef.Get(), line, option, task); });
}

void GuideDialog::OnOption(engine::Object* card, const std::shared_ptr<ScriptChoiceLine>& line,
                           const std::string& option, const std::shared_ptr<Task>& task) {
  GameSound::Click();
  auto tip = [this](const std::string& text) {
    if (gameCtl != nullptr && gameCtl->tipLayout) gameCtl->tipLayout->ShowTip(text, true);
  };
  // The line holds its owner weakly, so the owner may be gone; the card then still closes, and
  // only the owner's bookkeeping is skipped.
  std::shared_ptr<BtlStoryTask> owner = line ? line->owner.lock() : nullptr;
  if (task && option == DialogKeys::kAcceptOption) {
    TaskManager& tasks = TaskManager::GetTaskManager();
    // The three refusals are tested in the order limit, same id, same kind, and the first that
    // applies gives the tip. Each returns before the card is closed, so the player can still
    // choose another option on it.
    if (static_cast<int>(tasks.GetSavedTasks().size()) >= DialogKeys::kTaskLimit) {
      tip(std::string(DialogKeys::kTooManyTasksTip));
      return;
    }
    if (tasks.HasTask(task->id)) {
      tip(std::string(DialogKeys::kSameTaskTip));
      return;
    }
    if (tasks.HasSavedTaskOfKind(task->kind)) {
      tip(std::string(DialogKeys::kSameKindTip));
      return;
    }
    tasks.AcceptTask(task);
    tip(std::string(DialogKeys::kAcceptedPrefix) + task->id);
    // The line leaves its owner before the card closes, because CloseCard later calls
    // RefreshOffers, which should find the line already gone.
    if (owner) owner->RemoveCardLine(line.get());
    CloseCard(card, line);
    return;
  }
  if (task && option == DialogKeys::kDeclineOption) {
    if (owner) owner->RemoveCardLine(line.get());
    CloseCard(card, line);
    return;
  }
  // Inspecting only shows the reward text; the card stays open for a decision.
  if (task && option == DialogKeys::kDetailsOption) {
    tip(task->GetRewardText());
    return;
  }
  // Reached by any option when there is no task, and by options other than the three above when
  // there is one. The line is not removed from its owner here.
  CloseCard(card, line);
}

void GuideDialog::CloseCard(engine::Object* card, const std::shared_ptr<ScriptChoiceLine>& line) {
  if (card == nullptr) return;
  // Stops tweens still running on the card, so that they do not compete with the shrink over its
  // scale.
  engine::Tween::KillAll(card);
  engine::Ref<engine::Object> cardRef = card;
  // Held weakly so that a pending animation does not keep the story task alive; if the task has
  // ended by then, the refresh is skipped.
  std::weak_ptr<BtlStoryTask> owner = line ? line->owner : std::weak_ptr<BtlStoryTask>();
  engine::Tween::ScaleTo(card, 0.0f, kCardShrink).OnComplete([this, cardRef, owner] {
    engine::Object::Destroy(cardRef.Get());
    // Set before RefreshOffers so that cards added during the refresh already go to the front.
    newCardsFirst = true;
    if (auto task = owner.lock()) task->RefreshOffers();
  });
}

}  // namespace game
