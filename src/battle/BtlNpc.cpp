/*
 * Puts a person on the battle map from a short text and answers the hero's clicks on it. Creation
 * readies the badge and the button, the text then fills in the person, and later clicks are
 * answered while the NPC is marked near. A click is routed by state: special NPC first, then one
 * with a line key, then one with a battle description, and the ordinary menu last. A task given
 * through a template is held in mTask and shown again until it is reset, so code that wants
 * another task has to reset it first. Speech goes through the controller's story task and is then
 * brought up in the chapter view.
 */
#include "battle/BtlNpc.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/NpcTaskTemplates.h"
#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "story/BtlStoryTask.h"
#include "story/NpcTaskBuilder.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

namespace {
// The badge of a battle description's NPC: a sect's gold.
constexpr engine::Color kHeadBadgeTint{255.0f / 255.0f, 216.0f / 255.0f, 4.0f / 255.0f, 1.0f};
}  // namespace

std::shared_ptr<Task> BtlNpc::BuildTask(BtlCtl* ctl, const std::string& key, UnitData* giverUnit,
                                        const std::string* image, int mode, int noOffer) {
  return NpcTaskTemplates::Build(ctl, key, giverUnit, image, mode, noOffer);
}

// ---- Creation ----

void BtlNpc::Awake() {
  engine::Object* self = GetObject();
  if (engine::Object* badge = self->Find(kBadgeChild)) {
    badgeImage = badge->GetComponent<engine::Image>();
    if (!badgeImage) badgeImage = badge->AddComponent<engine::Image>();
    // The badge is hidden by its scale, not by deactivating it; SetActive later tweens the scale
    // between 0 and 1.
    badge->SetLocalScale(engine::Vec3{0.0f, 0.0f, 1.0f});
  }
  // The special-NPC switch is off in this game; with it on, 3 in 10 NPCs are special.
  isSpecial = GameGlobals::specialNpcsAllowed && Utils::RandomInt(0, 10) > 6;
  if (engine::Image* badge = badgeImage.Get())
    badge->sprite = std::string(isSpecial ? kSpecialBadgePicture : kBadgePicture);
  if (engine::Object* building = self->Find(kBuildingChild)) {
    // A building child without a button gets one here. An NPC without that child has nothing wired
    // to OnNpcClick.
    engine::Button* button = building->GetComponent<engine::Button>();
    if (button == nullptr) button = building->AddComponent<engine::Button>();
    button->onClick.Add([this] { OnNpcClick(); });
  }
  if (!textName) textName = self->GetComponentInChildren<engine::Text>(true);
}

void BtlNpc::InitFromText(const std::string& text) {
  if (text.find(kTextSeparator) != std::string::npos) {
    std::vector<std::string> parts;
    // Empty parts are kept, so "np01||寻药" gives an empty line key and a click then falls through
    // to the later branches.
    for (size_t from = 0;;) {
      const size_t bar = text.find(kTextSeparator, from);
      parts.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + kTextSeparator.size();
    }
    npcName = parts[0];
    lineKey = parts.size() > 1 ? parts[1] : std::string();
    // Exactly three parts set the task key; with two, or with more than three, it keeps its
    // earlier value.
    if (parts.size() == 3) taskKey = parts[2];
  } else {
    npcName = text;
  }
  // The person may come back null; the steps below, like the helpers, check for that.
  mUnit = PersonFactory::GetPersonFactory().MakePerson(npcName, "", 0, -1);
  engine::Text* label = textName.Get();
  if (mUnit) {
    if (label != nullptr) label->text = SectMgr::GetSectRank(mUnit->menPai, mUnit->GetStoredInt47());
    imgPath = mUnit->avatarName;
    if (engine::Image* own = GetObject()->GetComponent<engine::Image>()) own->sprite = imgPath;
    ResCache::GetInstanceRes().LoadSprite(imgPath);
  }
  if (label != nullptr) label->GetObject()->SetActive(false);
  // btlInfo has to be set before this method runs, because it is read here to give the head's
  // look: tinted badge, visible title, no special role and no held task. Without it the label
  // stays hidden, although its text was set above.
  if (btlInfo) {
    if (engine::Image* badge = badgeImage.Get()) badge->color = kHeadBadgeTint;
    if (label != nullptr) {
      label->GetObject()->SetActive(true);
      label->text = SectMgr::GetSectRank(mUnit ? mUnit->menPai : std::string(), kHeadRank);
    }
    isSpecial = false;
    if (engine::Image* badge = badgeImage.Get()) badge->sprite = std::string(kBadgePicture);
    mTask.reset();
  }
}

// ---- Place on the map ----

void BtlNpc::SetActive(bool near) {
  isNear = near;
  if (engine::Image* badge = badgeImage.Get())
    engine::Tween::ScaleTo(badge->GetObject(), near ? 1.0f : 0.0f, kBadgeSeconds);
}

// Read once and kept, so moving the object after the first call does not change the answer.
engine::Vec2 BtlNpc::GetMapPosition() {
  if (!placeRead_) {
    place_ = GetObject()->AnchoredPosition();
    placeRead_ = true;
  }
  return place_;
}

// ---- The click ----

void BtlNpc::OnNpcClick() {
  GameSound::Play(kClickSound);
  // The sound has already played, so a click from out of reach is heard but does nothing more.
  if (!isNear) return;
  if (isSpecial) {
    const std::string_view key = kSpecialTaskKeys[static_cast<size_t>(Utils::RandomInt(0, 3))];
    // GiveTask returns a held task before it looks at the key, so the old one is dropped to let
    // the new draw count.
    mTask.reset();
    GiveTask(std::string(key), 1, 0);
    return;
  }
  if (!lineKey.empty()) {
    // A hero looking for this person on another's behalf has found it.
    if (NpcTaskBuilder::MeetPartner(MainCtl(), npcName)) {
      Say(std::string(NpcTaskBuilder::kFoundLine));
      ShowChapter();
      return;
    }
    // With no task to give, the line is said without a roll, and talkRoll stays 0.
    if (talkRoll == 0 && taskKey.empty()) {
      SayLine(lineKey);
      ShowChapter();
      return;
    }
    // The roll is made once and kept, so later clicks stay on the same side: 41 gives the task, 40
    // repeats the line.
    if (talkRoll == 0) talkRoll = Utils::RandomInt(1, 100);
    if (talkRoll > 40) {
      GiveTask(taskKey, 1, 0);
    } else {
      SayLine(lineKey);
    }
  } else if (btlInfo) {
    GameCtl* main = MainCtl();
    const bool variant = main != nullptr && main->playerData && main->playerData->flagZ;
    if (IsDutyPost()) {
      if (btlCtl && btlCtl->btlStoryTask)
        btlCtl->btlStoryTask->ShowDialogue(std::string(kDutyPicture), std::string(kDutyLine));
    } else {
      Say(std::string(variant ? kHeadLineB : kHeadLineA));
    }
    ShowHeadMenu();
  } else {
    // The greeting goes to the story task before the choice, so it comes ahead of the menu.
    // MenuEntries(false) can still return a head's menu when the person's rank is high enough.
    Greet();
    ShowMenu(MenuEntries(false));
  }
  ShowChapter();
}

// ---- Tasks ----

std::shared_ptr<Task> BtlNpc::GiveTask(const std::string& key, int mode, int noOffer) {
  BtlStoryTask* story = btlCtl && btlCtl->btlStoryTask ? btlCtl->btlStoryTask.get() : nullptr;
  // While a task is held, key, mode and noOffer are ignored and its dialogue is shown again.
  if (mTask) {
    if (story != nullptr) story->ShowDialogueSequence(mTask);
    return mTask;
  }
  if (key == NpcTaskBuilder::kSpecialId) {
    // The search for a partner has a builder of its own, which runs its offer.
    if (!taskBuilder_) {
      taskBuilder_ = NpcTaskBuilder::Create(this, MainCtl());
      taskBuilder_->npcName = npcName;
      taskBuilder_->imagePath = imgPath;
    }
    return taskBuilder_->OfferTask(key);
  }
  mTask = BuildTask(btlCtl.Get(), key, mUnit.get(), &imgPath, mode, noOffer);
  if (mTask) mTask->SetNpc(this);
  if (key == kSectFeudKey) {
    // Without this reset the nested call would find the feud's own task held and return that. The
    // next key comes from the queue; an empty queue gives an empty key. The hero's rank serves as
    // the mode, 0 without a hero.
    mTask.reset();
    auto hero = Hero();
    GiveTask(TaskManager::GetTaskManager().TakeNextQueuedTaskId().value_or(""), hero ? hero->GetStoredInt47() : 0, 0);
    if (story != nullptr) story->ShowInChapterView();
  }
  return mTask;
}

void BtlNpc::RemoveNpc() {
  if (BtlCtl* ctl = btlCtl.Get()) {
    // Takes this NPC off the list before its object is destroyed, and sweeps out entries whose NPC
    // is already gone.
    std::erase_if(ctl->npcs, [this](const engine::Ref<BtlNpc>& n) { return n.Get() == this || !n; });
    if (ctl->holderNpc.Get() == this) ctl->holderNpc = nullptr;
  }
  engine::Object::Destroy(GetObject());
}

// ---- Helpers ----

GameCtl* BtlNpc::MainCtl() const {
  BtlCtl* ctl = btlCtl.Get();
  GameCtl* main = ctl != nullptr ? ctl->gameCtl.Get() : nullptr;
  // Falls back to the global instance when there is no battle controller or it has no game
  // controller. The result can still be null, so callers check it.
  return main != nullptr ? main : GameCtl::instance.Get();
}

std::shared_ptr<UnitData> BtlNpc::Hero() const {
  GameCtl* main = MainCtl();
  return main != nullptr ? main->GetPlayerUnit() : nullptr;
}

bool BtlNpc::OfHeroSect() const {
  auto hero = Hero();
  // Compares the plain sect texts; a missing person or hero counts as not of the sect.
  return mUnit && hero && mUnit->menPai == hero->menPai;
}

bool BtlNpc::IsDutyPost() const { return npcName.find(kDutyMark) != std::string::npos; }

void BtlNpc::ShowChapter() {
  if (btlCtl && btlCtl->btlStoryTask) btlCtl->btlStoryTask->ShowInChapterView();
}

void BtlNpc::Say(const std::string& text) {
  if (btlCtl && btlCtl->btlStoryTask) btlCtl->btlStoryTask->ShowDialogue(imgPath, text);
}

void BtlNpc::HeroSays(const std::string& text) {
  auto hero = Hero();
  if (btlCtl && btlCtl->btlStoryTask) btlCtl->btlStoryTask->ShowDialogue(hero ? hero->avatarName : std::string(), text);
}

void BtlNpc::Tip(const std::string& text) {
  GameCtl* main = MainCtl();
  if (main != nullptr && main->tipLayout) main->tipLayout->ShowTip(text, true);
}

}  // namespace game
