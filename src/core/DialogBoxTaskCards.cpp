// Task cards of the dialogue box: task offers shown outside the step queue.

#include <memory>
#include <utility>

#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "story/ScriptChoiceLine.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game {

namespace {

constexpr float kCardGrow = 0.5f;
constexpr float kCardShrink = 0.3f;

engine::Text* LabelOf(engine::Object* root, const std::string& path) {
  engine::Object* o = root != nullptr ? root->Find(path) : nullptr;
  return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

void Tip(GameCtl* ctl, const std::string& text) {
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

}  // namespace

engine::Object* DialogBox::ShowTaskDialog(const std::shared_ptr<ScriptChoiceLine>& line,
                                          const std::shared_ptr<Task>& task) {
  if (!line) return nullptr;
  engine::Object* card = DialogTemplates::Make(DialogTemplates::kTaskCard, GetContentRoot());
  if (card == nullptr) return nullptr;
  if (engine::Object* header = card->Find(DialogTemplates::kHeaderName)) {
    if (engine::Object* icon = header->Find(DialogTemplates::kPortraitName); icon != nullptr && task) {
      if (auto* image = icon->GetComponent<engine::Image>()) {
        const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(task->giverImage);
        image->sprite = sprite != nullptr ? sprite->name : std::string();
      }
    }
    if (engine::Text* title = LabelOf(header, "textTitle")) title->text = line->text;
  }
  if (engine::Text* level = LabelOf(card, "textLevel")) {
    level->text =
        std::string(DialogKeys::kLevelPrefix) + std::to_string(line->level) + std::string(DialogKeys::kLevelSuffix);
  }
  card->SetLocalScale(0.0f);
  engine::Tween::ScaleTo(card, 1.0f, kCardGrow);

  ChoiceButtons buttons;
  const int count = static_cast<int>(line->options.size());
  if (count == 3) {
    engine::Object* group = card->Find(DialogTemplates::kGroup3Name);
    if (group != nullptr) {
      group->SetActive(true);
      for (int i = 0; i < 3; ++i) {
        engine::Object* slot = group->Child(static_cast<size_t>(i));
        BindTaskOption(card, i, line, buttons, task, slot ? slot->GetComponent<engine::Button>() : nullptr);
      }
    }
  } else if (engine::Object* group = card->Find(DialogTemplates::kGroupListName)) {
    group->SetActive(true);
    for (int i = 0; i < count; ++i) {
      engine::Object* made = DialogTemplates::Make(DialogTemplates::kChoiceButton, group);
      if (made == nullptr) continue;
      made->SetLocalScale(1.0f);
      BindTaskOption(card, i, line, buttons, task, made->GetComponent<engine::Button>());
    }
  }
  return card;
}

void DialogBox::BindTaskOption(engine::Object* card, int index, const std::shared_ptr<ScriptChoiceLine>& line,
                               ChoiceButtons& buttons, const std::shared_ptr<Task>& task, engine::Button* button) {
  if (button == nullptr || index < 0 || static_cast<size_t>(index) >= line->options.size()) return;
  buttons.push_back(button);
  const std::string option = line->options[static_cast<size_t>(index)];
  engine::Text* label = button->Label();
  // A tagged option is a coloured note: no click.
  if (ApplyOptionTag(option, label, Utils::RgbColor(255, 102, 0, 1))) return;
  if (label != nullptr) label->text = option;
  engine::Ref<engine::Object> cardRef = card;
  button->onClick.Add([this, cardRef, option, task] { TaskOptionClicked(cardRef.Get(), option, task); });
}

void DialogBox::TaskOptionClicked(engine::Object* card, const std::string& option, const std::shared_ptr<Task>& task) {
  GameSound::Click();
  if (task && option == DialogKeys::kAcceptOption) {
    TaskManager& tasks = TaskManager::GetTaskManager();
    if (static_cast<int>(tasks.GetSavedTasks().size()) >= DialogKeys::kTaskLimit) {
      Tip(ownerCtl.Get(), std::string(DialogKeys::kTooManyTasksTip));
      return;
    }
    if (tasks.HasTask(task->id)) {
      Tip(ownerCtl.Get(), std::string(DialogKeys::kSameTaskTip));
      return;
    }
    if (tasks.HasSavedTaskOfKind(task->kind)) {
      Tip(ownerCtl.Get(), std::string(DialogKeys::kSameKindTip));
      return;
    }
    task->SendGiverOff();
    tasks.AcceptTask(task);
    Tip(ownerCtl.Get(), std::string(DialogKeys::kAcceptedPrefix) + task->id);
    CloseTaskCard(card);
    return;
  }
  if (task && option == DialogKeys::kDetailsOption) {
    Tip(ownerCtl.Get(), task->desc + std::string(DialogKeys::kDetailsSeparator) + task->GetRewardText());
    return;
  }
  CloseTaskCard(card);
}

void DialogBox::CloseTaskCard(engine::Object* card) {
  if (card == nullptr) return;
  engine::Tween::KillAll(card);
  engine::Ref<engine::Object> cardRef = card;
  engine::Tween::ScaleTo(card, 0.0f, kCardShrink).OnComplete([this, cardRef] {
    engine::Object::Destroy(cardRef.Get());
    HideBox();
  });
}

}  // namespace game
