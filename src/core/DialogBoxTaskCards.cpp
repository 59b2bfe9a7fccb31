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

namespace game {

namespace {

constexpr float kCardGrow = 0.5f;
constexpr float kCardShrink = 0.3f;

// Null when root is null, when the path finds nothing or when the object found has no Text.
// Callers test the result, so a template lacking a label just leaves that text out.
engine::Text* LabelOf(engine::Object* root, const std::string& path) {
  engine::Object* o = root != nullptr ? root->Find(path) : nullptr;
  return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

// Does nothing when there is no controller or it has no tipLayout, so callers can pass
// ownerCtl.Get() unchecked.
void Tip(GameCtl* ctl, const std::string& text) {
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

}  // namespace

// Builds the card under the content root, fills in header and level, then binds one button per
// option. Returns null if the template yields no object. The step queue is not touched, so a card
// neither takes nor drops a step.
engine::Object* DialogBox::ShowTaskDialog(const TaskCardOffer& shown) {
  // One copy for the card's buttons: the caller's offer need not outlive the call.
  const auto offer = std::make_shared<const TaskCardOffer>(shown);
  engine::Object* card = DialogTemplates::Make(DialogTemplates::kTaskCard, GetContentRoot());
  if (card == nullptr) return nullptr;
  if (engine::Object* header = card->Find(DialogTemplates::kHeaderName)) {
    // Only a task's offer (one with an accept) has a giver to show.
    if (engine::Object* icon = header->Find(DialogTemplates::kPortraitName); icon != nullptr && offer->accept) {
      if (auto* image = icon->GetComponent<engine::Image>()) {
        const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(offer->giverImage);
        // A portrait that fails to load clears the name, so the template's own image name does not
        // stay on the card.
        image->sprite = sprite != nullptr ? sprite->name : std::string();
      }
    }
    if (engine::Text* title = LabelOf(header, "textTitle")) title->text = offer->text;
  }
  if (engine::Text* level = LabelOf(card, "textLevel")) {
    // Level 12 reads "推荐等级：12级".
    level->text =
        std::string(DialogKeys::kLevelPrefix) + std::to_string(offer->level) + std::string(DialogKeys::kLevelSuffix);
  }
  // Scale 0 has to be set before the tween starts, or the card would show at full size instead of
  // growing in.
  card->SetLocalScale(0.0f);
  engine::Tween::ScaleTo(card, 1.0f, kCardGrow);

  ChoiceButtons buttons;
  const int count = static_cast<int>(offer->options.size());
  // Exactly three options use the ready-made row, where child i carries option i. Any other count,
  // such as 2 or 4, fills the vertical list with one new button per option. The template makes
  // both groups inactive, so only the one chosen here is switched on.
  if (count == 3) {
    engine::Object* group = card->Find(DialogTemplates::kGroup3Name);
    if (group != nullptr) {
      group->SetActive(true);
      for (int i = 0; i < 3; ++i) {
        engine::Object* slot = group->Child(static_cast<size_t>(i));
        BindTaskOption(card, i, offer, buttons, slot ? slot->GetComponent<engine::Button>() : nullptr);
      }
    }
  } else if (engine::Object* group = card->Find(DialogTemplates::kGroupListName)) {
    group->SetActive(true);
    for (int i = 0; i < count; ++i) {
      engine::Object* made = DialogTemplates::Make(DialogTemplates::kChoiceButton, group);
      if (made == nullptr) continue;
      made->SetLocalScale(1.0f);
      BindTaskOption(card, i, offer, buttons, made->GetComponent<engine::Button>());
    }
  }
  return card;
}

// An index outside the options is ignored before anything is bound, so a null button or a surplus
// slot cannot read past the option list.
void DialogBox::BindTaskOption(engine::Object* card, int index, const std::shared_ptr<const TaskCardOffer>& offer,
                               ChoiceButtons& buttons, engine::Button* button) {
  if (button == nullptr || !offer || index < 0 || static_cast<size_t>(index) >= offer->options.size()) return;
  buttons.push_back(button);
  const std::string option = offer->options[static_cast<size_t>(index)];
  engine::Text* label = button->Label();
  // A tagged option is a coloured note: no click.
  if (ApplyOptionTag(option, label, Utils::RgbColor(255, 102, 0, 1))) return;
  if (label != nullptr) label->text = option;
  engine::Ref<engine::Object> cardRef = card;
  // The callback outlives this call, so it takes its own copy of the option and a share of the
  // offer. That share keeps the offer alive for as long as the callback exists.
  button->onClick.Add([this, cardRef, option, offer] { TaskOptionClicked(cardRef.Get(), option, *offer); });
}

// Accept and details count only when the offer supplies that function. Without it, even "接受" or
// "详情" falls through to the last line and closes the card, as "拒绝" does.
void DialogBox::TaskOptionClicked(engine::Object* card, const std::string& option, const TaskCardOffer& offer) {
  GameSound::Click();
  if (offer.accept && option == DialogKeys::kAcceptOption) {
    // The offer's own rules decide; a refused offer leaves the card open.
    const TaskCardOffer::Answer answer = offer.accept();
    // The tip is shown for a refusal as well as for an accepted offer, and before the card starts
    // to close.
    Tip(ownerCtl.Get(), answer.tip);
    if (answer.taken) CloseTaskCard(card);
    return;
  }
  if (offer.details && option == DialogKeys::kDetailsOption) {
    // Reading the details leaves the card open, so the player can still accept or decline.
    Tip(ownerCtl.Get(), offer.details());
    return;
  }
  CloseTaskCard(card);
}

void DialogBox::CloseTaskCard(engine::Object* card) {
  if (card == nullptr) return;
  // A click may come while the card is still growing. Without this, the grow tween would pull the
  // scale towards 1 while the new one pulls it towards 0.
  engine::Tween::KillAll(card);
  engine::Ref<engine::Object> cardRef = card;
  // Destroying the card and hiding the box wait for the tween to end; done at once, they would cut
  // the shrink off.
  engine::Tween::ScaleTo(card, 0.0f, kCardShrink).OnComplete([this, cardRef] {
    engine::Object::Destroy(cardRef.Get());
    HideBox();
  });
}

}  // namespace game
