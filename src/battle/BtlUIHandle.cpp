/*
 * Turns taps on the battle screen into battle actions and shows the battle's state back: the
 * message panel, the blocker, the item row, the target buttons, the skill texts and the scroll
 * position. Construct ties a panel to its BtlCtl and BindButtons hooks up the handlers. The
 * controller holds the shared state: the hero, the unit whose turn it is, the chosen item and the
 * widgets. An item goes from AddItemButton through OnItemClick to SelectItem, which offers
 * targets, and then to UseItemOn, which spends it and refreshes the row. Surrender and leave taps
 * first pass checks that can refuse them, then ask a question whose answer acts on the battle.
 */
#include "battle/BtlUIHandle.h"

#include <cmath>
#include <optional>

#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlNpc.h"
#include "battle/BtlScenarioLink.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/MoreSelectDlg.h"
#include "core/MsgCenter.h"
#include "core/ResCache.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/ItemData.h"
#include "data/MaterialItem.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "missions/BtlInfo.h"
#include "skills/BufferHandle.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"
#include "world/HeroRecord.h"

namespace game {

namespace {

// Falls back on the global GameCtl when there is no controller or it has none set. The result can
// still be null, so callers test it.
GameCtl* MainOf(const BtlCtl* ctl) {
  if (ctl != nullptr && ctl->gameCtl) return ctl->gameCtl.Get();
  return GameCtl::instance.Get();
}

void SetShown(engine::Object* obj, bool on) {
  if (obj != nullptr) obj->SetActive(on);
}

void SetShown(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->GetObject()->SetActive(on);
}

// The blocker reads by what it stands for: automatic play to cancel, else the post the hero
// holds (a tap asks to leave it) or the wait while others act.
void ShowAutoText(BtlCtl* ctl, bool on) {
  // The automatic-play label and the wait label are opposites: one is shown when the other is
  // hidden. A blocker without the wait child still gets its automatic-play label switched.
  if (ctl->textAuto) SetShown(ctl->textAuto->GetObject(), on);
  engine::Object* baffle = ctl->baffleObj.Get();
  engine::Object* wait = baffle != nullptr ? baffle->Find(BtlCtl::kBaffleWaitName) : nullptr;
  if (wait == nullptr) return;
  SetShown(wait, !on);
  const BtlUnit* hero = ctl->mHero.Get();
  // The wording is chosen anew on each call, even while the label is being hidden, so a change of
  // isZhanDian shows up only after the next call. Without a hero the wait text is used.
  if (auto* text = wait->GetComponent<engine::Text>())
    text->text = std::string(hero != nullptr && hero->isZhanDian ? BtlCtl::kBaffleHoldText : BtlCtl::kBaffleWaitText);
}

}  // namespace

// ---- Making ----

std::shared_ptr<BtlUIHandle> BtlUIHandle::Construct(BtlCtl* ctl) {
  // The panel must be owned by a shared_ptr before BindButtons runs, because weak_from_this gives
  // an empty pointer until then and no handler would ever reach the panel. That is why binding
  // happens here and not in a constructor. A null controller gives a panel with nothing bound.
  auto panel = std::make_shared<BtlUIHandle>();
  panel->btlCtl = ctl;
  if (ctl == nullptr) return panel;
  ctl->btlUIHandle = panel;
  if (engine::Object* tip = ctl->msgTipTr.Get()) ctl->tipText = tip->GetComponentInChildren<engine::Text>(true);
  panel->BindButtons();
  return panel;
}

// Uses the controller without a null test; Construct calls it only after ruling null out.
void BtlUIHandle::BindButtons() {
  BtlCtl* ctl = btlCtl.Get();
  // The buttons live as long as the scene; the panel may not.
  std::weak_ptr<BtlUIHandle> weak = weak_from_this();
  // A button the scene lacks is skipped. Each handler copies the weak pointer, since the reference
  // held by this helper ends with BindButtons.
  auto bind = [&weak](const engine::Ref<engine::Button>& button, void (BtlUIHandle::*action)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.Add([weak, action] {
        if (auto self = weak.lock()) ((*self).*action)();
      });
    }
  };
  bind(ctl->btnDetail, &BtlUIHandle::OnDetailClick);
  bind(ctl->btnBtlDetail, &BtlUIHandle::OnBtlDetailClick);
  bind(ctl->btnZhushe, &BtlUIHandle::OnZhusheClick);
  bind(ctl->btnPack, &BtlUIHandle::OnPackClick);
  bind(ctl->btnTask, &BtlUIHandle::OnTaskClick);
  bind(ctl->btnPerson, &BtlUIHandle::OnPersonClick);
  bind(ctl->btnLeave, &BtlUIHandle::OnLeaveClick);
  bind(ctl->btnAuto, &BtlUIHandle::OnAutoClick);
  bind(ctl->btnRest, &BtlUIHandle::OnRestClick);
  bind(ctl->btnMove, &BtlUIHandle::OnMoveClick);
  // The blocker is stored as a plain object, not as a button reference, so its button has to be
  // looked up and bound by hand.
  if (engine::Object* baffle = ctl->baffleObj.Get()) {
    if (auto* b = baffle->GetComponent<engine::Button>()) {
      b->onClick.Add([weak] {
        if (auto self = weak.lock()) self->OnBaffleClick();
      });
    }
  }
  bind(ctl->btnTouXiang, &BtlUIHandle::OnTouXiangClick);
  bind(ctl->btnDXZY, &BtlUIHandle::OnDXZYClick);
  bind(ctl->btnHome, &BtlUIHandle::OnHomeClick);
}

// ---- Shared look-ups ----

BtlUnit* BtlUIHandle::Hero() const {
  // A non-null hero also proves that the controller is there; several methods test only the hero
  // and then use the controller.
  const BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr ? ctl->mHero.Get() : nullptr;
}

// True only when both the controller and the hero exist, so callers may use either without a
// further test once this has passed.
bool BtlUIHandle::IsHeroTurn() const {
  const BtlCtl* ctl = btlCtl.Get();
  BtlUnit* hero = Hero();
  return hero != nullptr && ctl->mCurrUnit.Get() == hero;
}

bool BtlUIHandle::BattleShown() const { return GameCtl::BattleRunning(btlCtl.Get()); }

// Without a GameCtl or its tip layout the text is dropped silently, so callers need no test of
// their own.
void BtlUIHandle::Tip(std::string_view text) const {
  GameCtl* main = MainOf(btlCtl.Get());
  if (main != nullptr && main->tipLayout) main->tipLayout->ShowTip(std::string(text), true);
}

bool BtlUIHandle::IsTopTierEvent() const {
  const BtlCtl* ctl = btlCtl.Get();
  return BattleShown() && BtlScenarioLink::Get().TopTierEvent(*ctl);
}

// True means the caller must stop, and the player has already been told why. The checks run in
// order and the first that fits shows its tip, so automatic play hides the other two reasons and
// one tap gives one tip.
bool BtlUIHandle::Refused() const {
  const BtlCtl* ctl = btlCtl.Get();
  BtlUnit* hero = Hero();
  if (BattleShown() && hero != nullptr && hero->btlAI && hero->btlAI->isAuto) {
    Tip(kAutoOnTip);
    return true;
  }
  if (BattleShown() && ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::MHJT) {
    Tip(kMhjtTip);
    return true;
  }
  if (IsTopTierEvent()) {
    Tip(kTopTierTip);
    return true;
  }
  return false;
}

// Ends with no report, unlike the surrender answers, which end the battle as a defeat.
void BtlUIHandle::EndBattle() {
  if (BtlCtl* ctl = btlCtl.Get()) ctl->EndBattle(BtlCtl::EndReport::None);
}

// ---- Messages ----

std::string BtlUIHandle::BuildMessageText() const {
  std::string text(kMessageHead);
  // Walks from the newest message to the oldest. The index is unsigned, so it is tested before it
  // is lowered and cannot wrap on an empty list. With "a" then "b" stored, the text is the head,
  // "b", the separator, "a"; at i = 0 no separator follows.
  for (size_t i = messages.size(); i-- > 0;) {
    text += messages[i];
    if (i > 0) text += kMessageSeparator;
  }
  return text;
}

void BtlUIHandle::ShowBattleMessage(const std::string& text, float seconds) {
  battleMessage = text;
  battleMessageSeconds = seconds;
  messages.push_back(text);
  // One message is added per call, so dropping the single oldest is enough to stay within
  // kMessageKeep.
  if (messages.size() > static_cast<size_t>(kMessageKeep)) messages.erase(messages.begin());
  BtlCtl* ctl = btlCtl.Get();
  engine::Object* tip = ctl != nullptr ? ctl->msgTipTr.Get() : nullptr;
  SetShown(tip, true);
  if (ctl != nullptr && ctl->tipText) ctl->tipText->text = BuildMessageText();
  // The latest message sets the time; the kept ones go with it.
  messageTween.Kill(false);
  if (tip == nullptr) return;
  std::weak_ptr<BtlUIHandle> weak = weak_from_this();
  // The tween's completion is the timer that closes the panel. The former tween has to be killed
  // first, or its completion would hide this message too early. Without a tip object no timer
  // starts and the kept messages stay until they are pushed out or HideBattleMessage runs.
  messageTween = engine::Tween::ScaleTo(tip, 1.0f, seconds).OnComplete([weak] {
    if (auto self = weak.lock()) self->HideBattleMessage();
  });
}

// Drops all kept messages together, so the next one starts a fresh list instead of bringing old
// lines back.
void BtlUIHandle::HideBattleMessage() {
  if (BtlCtl* ctl = btlCtl.Get()) SetShown(ctl->msgTipTr.Get(), false);
  messages.clear();
  messageTween = engine::Tween();
}

// ---- Automatic battle ----

void BtlUIHandle::StartAutoBattle() {
  BtlUnit* hero = Hero();
  if (hero == nullptr || !hero->btlAI) return;
  // Set before SetBaffle, which reads this flag to pick the automatic-play label. Off the hero's
  // turn the flag, the run's switch and the blocker change, but no action is decided here.
  hero->btlAI->isAuto = true;
  RunState::GetInstanceRun().SetAutoBattle(true);
  SetBaffle(true);
  if (IsHeroTurn()) hero->btlAI->DecideAction();
}

// Does not touch the run's switch or the stored preference; OnBaffleClick changes those itself
// when the player is the one who stops it.
void BtlUIHandle::StopAutoBattle() {
  BtlUnit* hero = Hero();
  if (hero == nullptr) return;
  BtlCtl* ctl = btlCtl.Get();
  if (hero->btlAI && hero->btlAI->isAuto) {
    ShowAutoText(ctl, false);
    // Must be cleared before the SetBaffle call below, which would otherwise force the blocker
    // back on. Off the hero's turn the blocker is left up, now with its wait label, because others
    // are still acting.
    hero->btlAI->isAuto = false;
  }
  if (IsHeroTurn()) SetBaffle(false);
}

// The argument counts only while the hero plays by hand. In automatic play the blocker stays up
// whatever is asked, since tapping it is how the player cancels.
void BtlUIHandle::SetBaffle(bool on) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  BtlUnit* hero = Hero();
  if (hero != nullptr && hero->btlAI && hero->btlAI->isAuto) {
    SetShown(ctl->baffleObj.Get(), true);
    ShowAutoText(ctl, true);
    return;
  }
  ShowAutoText(ctl, false);
  SetShown(ctl->baffleObj.Get(), on);
}

void BtlUIHandle::OnAutoClick() {
  // Stored before the test below, so the preference is written even when automatic play is already
  // running and the rest of the tap is ignored.
  engine::Prefs::Get().SetInt(std::string(BtlCtl::kAutoBattleKey), 1);
  BtlUnit* hero = Hero();
  if (hero != nullptr && hero->btlAI && hero->btlAI->isAuto) return;
  GameSound::Click();
  engine::Time::SetScale(kAutoTimeScale);
  StartAutoBattle();
}

void BtlUIHandle::OnBaffleClick() {
  GameSound::Click();
  BtlUnit* hero = Hero();
  // One blocker serves two cases. If the hero holds no post, the tap switches automatic play off
  // at once; if he holds one, the player is asked first, and only a yes releases the post and then
  // stops automatic play.
  if (hero == nullptr || !hero->isZhanDian) {
    engine::Prefs::Get().SetInt(std::string(BtlCtl::kAutoBattleKey), 0);
    // The player switched it off: the run's switch follows, as it follows a switch on.
    RunState::GetInstanceRun().SetAutoBattle(false);
    StopAutoBattle();
    return;
  }
  GameCtl* main = MainOf(btlCtl.Get());
  if (main == nullptr || !main->tipLayout) return;
  std::weak_ptr<BtlUIHandle> weak = weak_from_this();
  main->tipLayout->ShowConfirm(
      std::string(kStopHoldQuestion),
      [weak] {
        auto self = weak.lock();
        if (!self) return false;
        if (BtlUnit* h = self->Hero()) h->SetZhanDian(false);
        self->StopAutoBattle();
        return false;
      },
      &BtlUIHandle::OnNo, false);
}

// ---- Reach ----

bool BtlUIHandle::InHeroReach(float x, float y) const {
  // Measures from the hero's startPos in a straight line, and the limit itself is out of reach.
  // With moveRange 100, an offset of 60 and 80 gives exactly 100 and fails, while 60 and 79 gives
  // about 99.2 and passes. Without a hero or his record nothing is in reach.
  BtlUnit* hero = Hero();
  const UnitData* record = hero != nullptr ? hero->GetUnitData() : nullptr;
  if (record == nullptr) return false;
  const float dx = x - hero->startPos.x;
  const float dy = y - hero->startPos.y;
  return std::sqrt(dx * dx + dy * dy) < static_cast<float>(record->moveRange);
}

void BtlUIHandle::HighlightMovePoints(bool on) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  const bool hero = Hero() != nullptr;
  for (const auto& ref : ctl->scenerys) {
    BtlMapPoint* point = ref.Get();
    if (point == nullptr) continue;
    // Starts unlit and is written back for each point, so an occupied point, a missing hero or a
    // call with false also clears an earlier highlight.
    bool lit = false;
    if (hero && !point->HasUnit()) {
      const engine::Vec2 at = point->GetAnchorPosition();
      lit = on && InHeroReach(at.x, at.y);
    }
    point->isHightLight = lit;
  }
}

// Sets each NPC's object active only while it is in the hero's reach. With no hero they are all
// switched off.
void BtlUIHandle::UpdateNpcReach() {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  for (const auto& ref : ctl->npcs) {
    BtlNpc* npc = ref.Get();
    if (npc == nullptr) continue;
    const engine::Vec2 at = npc->GetMapPosition();
    npc->SetActive(InHeroReach(at.x, at.y));
  }
}

// Takes back what ShowAttackTargets and ShowSelfTarget offered, the lit map points included.
void BtlUIHandle::ClearTargets() {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  for (const auto& ref : ctl->allUnits) {
    if (BtlUnit* u = ref.Get()) {
      SetShown(u->btnAtk, false);
      SetShown(u->btnBuffer, false);
    }
  }
  HighlightMovePoints(false);
}

void BtlUIHandle::ShowAttackTargets(SkillEnum kind) {
  BtlCtl* ctl = btlCtl.Get();
  BtlUnit* hero = Hero();
  if (ctl == nullptr) return;
  // When aiFlag is off the unit buttons are left as they were, though the free points in reach are
  // still lit. A battle without an info record is treated as if the flag were on.
  if (hero != nullptr && (!ctl->mInfo || ctl->mInfo->aiFlag)) {
    const bool ranged = SkillFactory::IsRangedSkillEnum(kind);
    for (const auto& ref : ctl->allUnits) {
      BtlUnit* u = ref.Get();
      if (u == nullptr) continue;
      SetShown(u->btnBuffer, false);
      // A ranged kind offers every unit but the hero, however far; any other kind needs the unit's
      // startPos within the hero's reach.
      SetShown(u->btnAtk, u->id != hero->id && (ranged || InHeroReach(u->startPos.x, u->startPos.y)));
    }
  }
  HighlightMovePoints(true);
}

void BtlUIHandle::ShowSelfTarget() {
  BtlCtl* ctl = btlCtl.Get();
  BtlUnit* hero = Hero();
  if (ctl == nullptr) return;
  for (const auto& ref : ctl->allUnits) {
    BtlUnit* u = ref.Get();
    if (u == nullptr || hero == nullptr) continue;
    if (u->id != hero->id) {
      SetShown(u->btnAtk, false);
    } else {
      // The hero is measured against his own startPos, a distance of 0, so this shows the button
      // whenever his moveRange is above 0. His attack button needs no clearing, since
      // ShowAttackTargets never shows it.
      SetShown(u->btnBuffer, InHeroReach(u->startPos.x, u->startPos.y));
    }
  }
  HighlightMovePoints(true);
}

// ---- Items ----

void BtlUIHandle::Colour(const ItemData& item, engine::Color colour) {
  if (engine::Image* image = item.btnImage.Get()) image->color = colour;
}

// Makes an item the current one and offers its targets. RefreshItemButtons calls it with fromClick
// false to rebuild colours and targets for an unchanged choice; a real second tap on the chosen
// item shows its description instead. A missing or used item, or another unit's turn, clears the
// targets and leaves the stored choice alone.
void BtlUIHandle::SelectItem(const std::shared_ptr<ItemData>& item, bool fromClick) {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  if (!IsHeroTurn() || !item || item->used) {
    ClearTargets();
    return;
  }
  const std::shared_ptr<ItemData> previous = ctl->mCurrItems;
  if (item == previous && fromClick) {
    Tip(item->GetDesc());
    return;
  }
  // Compares the images as well as the items, because the new item is coloured first: if both
  // shared one image, whitening the previous one would wipe out the new highlight.
  const bool otherImage = previous && previous != item && previous->btnImage.Get() != item->btnImage.Get();
  if (std::dynamic_pointer_cast<EquipItem>(item)) {
    ShowAttackTargets(item->weaponKind);
    Colour(*item, weaponSelectedColor);
    // A weapon already used keeps the disabled colour that RefreshItemButtons gave it.
    if (otherImage && !previous->used) Colour(*previous, engine::Color::White());
    ctl->mCurrItems = item;
  } else if (std::dynamic_pointer_cast<MaterialItem>(item)) {
    if (BtlScenarioLink::Get().EventHero(*ctl)) {
      Tip(kEventItemTip);
      // Leaves before anything is recoloured or stored, so the earlier choice and its targets stay
      // in force.
      return;
    }
    Colour(*item, selfUseSelectedColor);
    if (otherImage) Colour(*previous, engine::Color::White());
    ShowSelfTarget();
    ctl->mCurrItems = item;
  } else if (std::dynamic_pointer_cast<GoodsItem>(item)) {
    // Goods are only described; they never become the current item, and the earlier choice stays.
    Tip(std::string(kArmourTipHead) + item->GetDesc());
  }
}

// Plain weapons and goods show only their text. Everything else, EquipItemExtra included, is used
// up by pieces and gets its count: three left reads as the text, kItemCountSeparator and 3.
std::string BtlUIHandle::ItemLabel(const ItemData& item) {
  const auto* weapon = dynamic_cast<const EquipItem*>(&item);
  const bool plainWeapon = weapon != nullptr && dynamic_cast<const EquipItemExtra*>(&item) == nullptr;
  if (plainWeapon || dynamic_cast<const GoodsItem*>(&item) != nullptr) return item.GetShownText();
  return item.GetShownText() + std::string(kItemCountSeparator) + std::to_string(item.GetStoredInt2());
}

void BtlUIHandle::SetItemLabel(engine::Text* label, const ItemData& item) {
  if (label != nullptr) label->text = ItemLabel(item);
}

void BtlUIHandle::AddItemButton(const std::shared_ptr<ItemData>& item) {
  // Recorded before the tests below, so the list also holds items that got no button because the
  // row is missing, and even a null entry.
  itemButtons.push_back(item);
  BtlCtl* ctl = btlCtl.Get();
  engine::Object* row = ctl != nullptr ? ctl->layoutItemsTr.Get() : nullptr;
  if (row == nullptr || !item) return;
  engine::Object* obj = ResCache::GetInstanceRes().MakeFromTemplate(std::string(BtlCtl::kItemButtonTemplate), row);
  // Without the template (a bare scene) the row still gets a plain button.
  if (obj == nullptr) {
    obj = row->CreateChild(std::string(BtlCtl::kItemButtonTemplate));
    obj->AddComponent<engine::Image>();
    obj->AddComponent<engine::Button>();
    obj->CreateChild("Text")->AddComponent<engine::Text>();
  }
  obj->SetLocalScale(1.0f);
  SetItemLabel(obj->GetComponentInChildren<engine::Text>(true), *item);
  item->btnImage = obj->GetComponent<engine::Image>();
  if (auto* button = obj->GetComponent<engine::Button>()) {
    std::weak_ptr<BtlUIHandle> weak = weak_from_this();
    // Held weakly so that a button still in the scene does not keep a spent item alive; a tap
    // after the item is gone does nothing.
    std::weak_ptr<ItemData> weakItem = item;
    button->onClick.Add([weak, weakItem] {
      auto self = weak.lock();
      auto it = weakItem.lock();
      if (self && it) self->OnItemClick(it);
    });
  }
}

void BtlUIHandle::OnItemClick(const std::shared_ptr<ItemData>& item) {
  BtlUnit* hero = Hero();
  // During automatic play the AI picks the items, so a tap is ignored without even a click sound.
  if (hero != nullptr && hero->btlAI && hero->btlAI->isAuto) return;
  GameSound::Click();
  SelectItem(item, true);
}

// Rebuilds the row on the hero's turn, then restores what hangs on it: colours, the armour in use,
// the selection and the NPCs in reach. The counter rises even when the call does nothing else.
void BtlUIHandle::RefreshItemButtons() {
  ++itemButtonRefreshes;
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr || !IsHeroTurn()) return;
  BtlUnit* hero = Hero();
  ctl->RebuildItemButtons();
  for (const auto& item : *hero->items) {
    if (!item) continue;
    // Runs after the rebuild so that the colour and the interactable state land on the images the
    // items hold from then on.
    Colour(*item, item->used ? kDisabled : engine::Color::White());
    if (engine::Image* image = item->btnImage.Get()) {
      if (auto* button = image->GetObject()->GetComponent<engine::Button>()) button->interactable = !item->used;
    }
  }
  const UnitData* record = hero->GetUnitData();
  // Read from the bag afresh each time; it becomes null when there is no record or bag, or when
  // the bag returns something that is not a GoodsItem.
  hero->mCurrArmor =
      record != nullptr && record->bag ? std::dynamic_pointer_cast<GoodsItem>(record->bag->WalkList3()) : nullptr;
  if (IsHeroTurn() && !(hero->btlAI && hero->btlAI->isAuto)) {
    SelectItem(ctl->mCurrItems, false);
    // Needed after SelectItem, because with nothing chosen, or a used item, that call clears the
    // lit points, while the hero may still move.
    HighlightMovePoints(true);
  }
  UpdateNpcReach();
}

void BtlUIHandle::ResetSelectedButtonColour() {
  const BtlCtl* ctl = btlCtl.Get();
  if (ctl != nullptr && ctl->mCurrItems && !ctl->mCurrItems->used) Colour(*ctl->mCurrItems, engine::Color::White());
}

void BtlUIHandle::UseItemOn(BtlUnit* target) {
  BtlCtl* ctl = btlCtl.Get();
  BtlUnit* hero = Hero();
  if (ctl == nullptr || !ctl->mCurrItems || hero == nullptr) return;
  // Keeps the item alive through the whole call: countStep may remove it from the hero's list, the
  // row and the current choice before the attack below still needs it.
  const std::shared_ptr<ItemData> item = ctl->mCurrItems;
  // Takes one piece off the item. From 3 the count drops to 2 and only the label is rewritten;
  // from 1 it drops to 0 and the item leaves the hero's list and the row, its button is destroyed
  // and the current choice is cleared.
  auto countStep = [&] {
    item->AddCount(-1);
    if (item->GetStoredInt2() > 0) {
      if (engine::Image* image = item->btnImage.Get()) {
        SetItemLabel(image->GetObject()->GetComponentInChildren<engine::Text>(true), *item);
      }
      return;
    }
    auto& list = *hero->items;
    std::erase(list, item);
    std::erase(itemButtons, item);
    if (engine::Image* image = item->btnImage.Get()) engine::Object::Destroy(image->GetObject());
    // Dropped along with the button, so that later Colour calls on this item find no image and do
    // nothing.
    item->btnImage = nullptr;
    if (ctl->mCurrItems == item) ctl->mCurrItems.reset();
  };
  // Tested before EquipItem because ItemLabel's casts treat this type as a weapon that is not
  // plain; caught by the branch below, it would attack without spending a piece.
  if (std::dynamic_pointer_cast<EquipItemExtra>(item)) {
    item->UseOn(target);
    countStep();
    hero->StartAttack(target, item);
  } else if (std::dynamic_pointer_cast<EquipItem>(item)) {
    hero->StartAttack(target, item);
  } else {
    hero->RollExtraAction(nullptr);
    item->UseOn(target);
    countStep();
  }
  RefreshItemButtons();
  // Must come after RefreshItemButtons, which may select the current item again and so show the
  // target buttons anew. Hiding them last leaves none on offer once the item has been used.
  for (const auto& ref : ctl->allUnits) {
    if (BtlUnit* u = ref.Get()) {
      SetShown(u->btnAtk, false);
      SetShown(u->btnBuffer, false);
    }
  }
  HighlightMovePoints(false);
}

// ---- Skill texts and scrolling ----

void BtlUIHandle::RefreshSkillTexts() {
  ++skillTextRefreshes;
  BtlCtl* ctl = btlCtl.Get();
  BtlUnit* hero = Hero();
  if (ctl == nullptr) return;
  UnitData* record = hero != nullptr ? hero->GetUnitData() : nullptr;
  bool matched = false;
  std::shared_ptr<ItemData> found;
  for (size_t i = 0; i < ctl->skTexts.size(); ++i) {
    engine::Text* text = ctl->skTexts[i].Get();
    if (text == nullptr) continue;
    // A slot past the end of the skill list, an empty slot or a missing record hides the text, so
    // texts left from an earlier hero do not linger.
    if (record == nullptr || record->zsSkills.size() < i + 1 || !record->zsSkills[i]) {
      text->GetObject()->SetActive(false);
      continue;
    }
    Skill& skill = *record->zsSkills[i];
    const int charge = skill.GetChargePercent();
    text->GetObject()->SetActive(true);
    text->text = skill.GetDisplayName() + std::to_string(charge) + std::string(kChargeSuffix);
    text->color = charge < 100 ? kCharging : chargedColor;
    if (charge < 100 || matched) continue;
    if (ctl->mCurrItems && ctl->mCurrItems->weaponKind == skill.GetWeaponKind()) {
      matched = true;
      continue;
    }
    for (const auto& item : *hero->items) {
      if (item && item->weaponKind == skill.GetWeaponKind()) {
        found = item;
        break;
      }
    }
  }
  // Only mCurrItems changes here; the button colours and targets follow when SelectItem next runs.
  if (!matched && found) ctl->mCurrItems = found;
}

// Turns a point's place on the map into the two scrollbar values. The point is remembered even
// when there is no content to scroll.
void BtlUIHandle::ScrollToPoint(BtlMapPoint* point) {
  scrolledTo = point;
  BtlCtl* ctl = btlCtl.Get();
  engine::Object* content = ctl != nullptr ? ctl->contentTr.Get() : nullptr;
  if (point == nullptr || content == nullptr) return;
  const engine::Vec3 at = point->GetObject()->LocalPosition();
  const engine::Vec2 size = content->Size();
  const engine::Vec2 own = point->GetObject()->Size();
  const float W = size.x;
  const float H = size.y;
  // Shifts x from the content's centre to its left edge. With W = 1440, x = 0 and a point 40 wide,
  // p is 720 and h is (720 - 360 + 20) / 720, about 0.53. Points less than 360 from either edge
  // pin the bar to that end.
  const float p = at.x + W / 2;
  float h = 0.0f;
  if (p < 360) {
    h = 0.0f;
  } else if (W - p < 360) {
    h = 1.0f;
  } else {
    h = (p - 360 + own.x / 2) / (W - 720);
  }
  const engine::Device& device = engine::Device::Get();
  const float screenW = static_cast<float>(device.ScreenWidth());
  const float screenH = static_cast<float>(device.ScreenHeight());
  const float q = std::fabs(at.y - H / 2);
  // Converts the screen height to the scale in which the screen is 720 wide, then takes off 450
  // and halves the rest. A 1080 by 1920 screen gives 1920 / 1.5 = 1280, so m is (1280 - 450) / 2 =
  // 415.
  const float m = (screenH / (screenW / 720) - 450) / 2;
  float v = 0.0f;
  if (q < m) {
    v = 1.0f;
  } else if (m > H - q) {
    v = 0.0f;
  } else {
    // Runs opposite to the horizontal bar, from 1 at small q down to 0. With H = 1630, m = 415, y
    // = 0 and a point 40 high, q is 815 and v is 1 - 420 / 800 = 0.475.
    v = 1 - (q - m + own.y / 2) / (H - 2 * m);
  }
  if (engine::Scrollbar* bar = ctl->scrolH.Get()) bar->SetValue(h);
  if (engine::Scrollbar* bar = ctl->scrolV.Get()) bar->SetValue(v);
}

// ---- The battle screen's buttons ----

void BtlUIHandle::OnMoveClick() {
  GameSound::Click();
  BtlUnit* hero = Hero();
  if (IsHeroTurn() && !hero->isRunning && hero->btlAI) hero->btlAI->MoveStep();
}

void BtlUIHandle::OnRestClick() {
  GameSound::Click();
  BtlUnit* hero = Hero();
  if (IsHeroTurn() && !hero->isRunning) hero->Rest();
}

void BtlUIHandle::OnBtlDetailClick() {
  GameSound::Click();
  if (BtlCtl* ctl = btlCtl.Get()) SetShown(ctl->btlDetailObj.Get(), true);
}

void BtlUIHandle::OnDXZYClick() {
  if (BtlCtl* ctl = btlCtl.Get()) SetShown(ctl->layoutDixing.Get(), true);
}

void BtlUIHandle::OnPackClick() {
  BtlUnit* hero = Hero();
  if (hero != nullptr && hero->isRunning) return;
  // Tested before Refused, so a sealed hero gets this tip even when automatic play would also
  // refuse the tap.
  if (BattleShown() && hero != nullptr && hero->HasActiveBuffer(BufferHandle::Type::jin)) {
    Tip(kSealedTip);
    return;
  }
  GameSound::Click();
  if (Refused()) return;
  MsgCenter::GetInstance().Post(MsgCenter::Type::Pack_Open);
}

void BtlUIHandle::OnPersonClick() {
  BtlUnit* hero = Hero();
  if (hero != nullptr && hero->isRunning) return;
  if (Refused()) return;
  GameSound::Click();
  GameCtl* main = MainOf(btlCtl.Get());
  MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Open, main != nullptr ? main->GetPlayerUnit() : nullptr);
}

void BtlUIHandle::OnTaskClick() {
  GameSound::Click();
  if (Refused()) return;
  // The mark goes only once the list is really about to open; a refused tap has returned above and
  // leaves it showing.
  if (BtlCtl* ctl = btlCtl.Get()) SetShown(ctl->taskRedPoint.Get(), false);
  MsgCenter::GetInstance().Post(MsgCenter::Type::Task_List_Open);
}

void BtlUIHandle::OnZhusheClick() {
  GameSound::Click();
  const BtlCtl* ctl = btlCtl.Get();
  if (BattleShown() && ctl->mInfo && ctl->mInfo->kind == BtlInfo::Type::WeiBu) {
    Tip(kWeiBuTip);
    return;
  }
  if (Refused()) return;
  MsgCenter::GetInstance().Post(MsgCenter::Type::Zs_Open);
}

// Picks one of three texts: the kill count and best score for a contest place, the ownership text
// with its counts for a special city, and the plain text for the rest, including a missing info
// record.
std::string BtlUIHandle::BuildDetailText() const {
  const BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr || !ctl->mInfo || ctl->mInfo->kind == BtlInfo::Type::MHJT) return std::string(kDetailPlain);
  const BtlInfo& info = *ctl->mInfo;
  GameCtl* main = MainOf(ctl);
  const PlayerData* player = main != nullptr ? main->playerData.get() : nullptr;
  for (int i = 0; i < 3; ++i) {
    if (info.placeName != kContestPlaces[i]) continue;
    const int kills = BtlScenarioLink::Get().ContestKills(*ctl);
    int best = 0;
    // The stored numbers do not follow the order of kContestPlaces: index 0 reads 15, index 1
    // reads 14 and index 2 reads 16. Reordering the places without changing this line would show
    // another contest's best.
    if (player != nullptr)
      best = i == 0 ? player->GetStoredInt15() : i == 1 ? player->GetStoredInt14() : player->GetStoredInt16();
    return std::string(kContestHead) + std::to_string(kills) + std::string(kContestMid) + std::to_string(best) +
           std::string(kContestTail);
  }
  if (CtyMgr::IsSpecialCity(info.placeName)) {
    auto hero = main != nullptr ? main->GetPlayerUnit() : nullptr;
    const std::string sect = hero ? hero->menPai : std::string();
    // The empty test matters because every string starts with an empty one: a hero without a sect
    // would otherwise count as owning any city.
    const bool own = ctl->ctyInfo && !sect.empty() && ctl->ctyInfo->owner.starts_with(sect);
    const int left = ctl->orgGroup ? ctl->orgGroup->aliveCount : 0;
    return Utils::FormatPlaces(
        own ? kDetailOwnFormat : kDetailOtherFormat,
        {info.tipText1, info.tipText2, info.tipText3, std::to_string(ctl->syResCount), std::to_string(left)});
  }
  return std::string(kDetailPlain);
}

void BtlUIHandle::OnDetailClick() {
  GameSound::Click();
  Tip(BuildDetailText());
}

void BtlUIHandle::OnTouXiangClick() {
  GameSound::Click();
  BtlUnit* hero = Hero();
  if (BattleShown() && hero != nullptr && hero->btlAI && hero->btlAI->isAuto) {
    Tip(kAutoOnTip);
    return;
  }
  if (!IsHeroTurn()) {
    Tip(kNotHeroTurnTip);
    return;
  }
  GameCtl* main = MainOf(btlCtl.Get());
  if (main == nullptr || !main->tipLayout) return;
  std::weak_ptr<BtlUIHandle> weak = weak_from_this();
  // Fixed when the question is put, so the wording and the action taken on a yes agree even if
  // hdHandle changes while the dialog is open. The controller needs no null test here, since
  // IsHeroTurn has passed.
  const bool eventBattle = static_cast<bool>(btlCtl->hdHandle);
  main->tipLayout->ShowConfirm(
      std::string(eventBattle ? kEventSurrenderQuestion : kSurrenderQuestion),
      [weak, eventBattle] {
        if (auto self = weak.lock()) eventBattle ? self->OnEventSurrenderYes() : self->OnSurrenderYes();
        return false;
      },
      &BtlUIHandle::OnNo, false);
}

void BtlUIHandle::OnEventSurrenderYes() {
  // Ends in defeat but leaves the player's HP alone, unlike OnSurrenderYes.
  if (BtlCtl* ctl = btlCtl.Get()) ctl->EndBattle(BtlCtl::EndReport::Defeat);
}

void BtlUIHandle::OnSurrenderYes() {
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  GameCtl* main = MainOf(ctl);
  // The HP is cleared before the battle ends, so that whatever EndBattle does already finds the
  // player at zero.
  if (auto player = main != nullptr ? main->GetPlayerUnit() : nullptr) player->ClearHp();
  ctl->EndBattle(BtlCtl::EndReport::Defeat);
}

void BtlUIHandle::OnLeaveClick() { RequestLeave(nullptr); }

void BtlUIHandle::OnHomeClick() {
  GameSound::Click();
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  const std::string home = ctl->HomeElsewhere();
  // An empty name means there is no home elsewhere to go to, and the tap ends without a tip.
  if (home.empty()) return;
  // A duel, a contest or a besieged home holds the hero as a leave would.
  if (LeaveHeld(*ctl)) return;
  if (!IsHeroTurn()) {
    Tip(kNotHeroTurnTip);
    return;
  }
  GameCtl* main = MainOf(ctl);
  if (main == nullptr || !main->tipLayout) return;
  // The answer needs only the battle, not this panel, so it holds a reference to the controller
  // and tests it again when the player replies.
  engine::Ref<BtlCtl> battle(ctl);
  main->tipLayout->ShowConfirm(
      std::string(kHomeQuestionHead) + home + std::string(kHomeQuestionTail),
      [battle] {
        if (BtlCtl* b = battle.Get()) b->AbandonBattle();
        return false;
      },
      &BtlUIHandle::OnNo, false);
}

// True means the hero may not go. The besieged case shows its tip here; otherwise the scenario
// link decides.
bool BtlUIHandle::LeaveHeld(const BtlCtl& ctl) const {
  if (ctl.isBeBaowei) {
    Tip(kBesiegedTip);
    return true;
  }
  return BtlScenarioLink::Get().HoldsLeave(ctl);
}

// Asks how to leave, with the question chosen by the first case that fits: an MHJT battle, the
// hero's own sect, a QianRu battle, a foreign city with guards present, then the plain question.
// The point is null when the leave button asked. Point and counter are recorded even if the
// request is then refused.
void BtlUIHandle::RequestLeave(BtlMapPoint* point) {
  leavePoint = point;
  ++leaveRequests;
  GameSound::Click();
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  if (LeaveHeld(*ctl)) return;
  // Comes after LeaveHeld, so a held hero is told the reason even when others are acting, while a
  // tap that is merely out of turn passes without a tip.
  if (!IsHeroTurn() || !ctl->mInfo) return;
  GameCtl* main = MainOf(ctl);
  if (main == nullptr || !main->tipLayout) return;
  TipLayout& tips = *main->tipLayout;
  std::weak_ptr<BtlUIHandle> weak = weak_from_this();
  auto endIt = [weak] {
    if (auto self = weak.lock()) self->EndBattle();
    return false;
  };
  const std::string place = ctl->mInfo->placeName;
  if (ctl->mInfo->kind == BtlInfo::Type::MHJT) {
    tips.ShowConfirm(
        std::string(kMhjtLeaveQuestion),
        [weak] {
          auto self = weak.lock();
          if (!self) return false;
          // The battle is ended before the next floor is offered. The GameCtl is looked up again
          // at that moment instead of being carried over from when the question was asked.
          self->EndBattle();
          GameCtl* m = MainOf(self->btlCtl.Get());
          if (m != nullptr) m->ShowNextChallengeFloor();
          return false;
        },
        &BtlUIHandle::OnNo, false);
    return;
  }
  auto hero = main->GetPlayerUnit();
  const std::string sect = hero ? hero->menPai : std::string();
  MoreSelectDlg* choices = main->sltLayout.Get();
  if (!sect.empty() && place == sect) {
    if (choices == nullptr) return;
    choices->ShowChoices(std::nullopt, std::string(kHomeLeaveText) + place,
                         {std::string(kChoiceStay), std::string(kChoiceLeave)}, [weak](int choice) {
                           // Choices are numbered from 0 in the order listed, so 1 is leaving and
                           // 0, staying, needs no code. Adding an entry in front would shift these
                           // numbers.
                           auto self = weak.lock();
                           if (self && choice == 1) self->EndBattle();
                         });
    return;
  }
  if (ctl->mInfo->kind == BtlInfo::Type::QianRu) {
    if (choices == nullptr) return;
    engine::Ref<BtlCtl> battle(ctl);
    choices->ShowChoices(std::nullopt, std::string(kInfiltratedHead) + place + std::string(kInfiltratedTail),
                         {std::string(kChoiceStay), std::string(kChoiceLeave), std::string(kChoiceGoIn)},
                         [weak, battle](int choice) {
                           auto self = weak.lock();
                           if (!self) return;
                           if (choice == 1) self->EndBattle();
                           if (choice == 2) {
                             if (BtlCtl* b = battle.Get()) b->GoOnInside();
                           }
                         });
    return;
  }
  const std::string leaveText = std::string(kLeaveQuestion) + place;
  // A city with no ctyInfo counts as foreign. The owner must equal the sect exactly here, while
  // BuildDetailText accepts an owner that merely begins with it.
  const bool foreignCity = CtyMgr::IsSpecialCity(place) && (!ctl->ctyInfo || ctl->ctyInfo->owner != sect);
  if (foreignCity && BtlScenarioLink::Get().GuardsPresent(*ctl)) {
    if (choices == nullptr) return;
    engine::Ref<BtlMapPoint> at(point);
    choices->ShowChoices(std::nullopt, std::string(kCityLeaveHead) + place + std::string(kCityLeaveTail),
                         {std::string(kChoiceStay), std::string(kChoiceLeave), std::string(kChoiceHold)},
                         [weak, at](int choice) {
                           auto self = weak.lock();
                           if (!self) return;
                           if (choice == 1) self->EndBattle();
                           // Only the hold choice goes on, to a second question; the post is
                           // marked after that one gets its yes.
                           if (choice != 2) return;
                           GameCtl* m = MainOf(self->btlCtl.Get());
                           if (m == nullptr || !m->tipLayout) return;
                           m->tipLayout->ShowConfirm(
                               std::string(kHoldQuestion),
                               [weak, at] {
                                 auto panel = weak.lock();
                                 BtlMapPoint* p = at.Get();
                                 // Read when the player answers, not when asked, so it is
                                 // whichever unit stands on the point by then. An empty point also
                                 // ends in the tip below.
                                 BtlUnit* holder = p != nullptr ? p->standUnit.Get() : nullptr;
                                 // Asked through the leave button there is no point to hold: nothing is marked.
                                 if (holder == nullptr) {
                                   if (panel) panel->Tip(kNoPostTip);
                                   return false;
                                 }
                                 holder->SetZhanDian(true);
                                 return false;
                               },
                               &BtlUIHandle::OnNo, false);
                         });
    return;
  }
  tips.ShowConfirm(leaveText, endIt, &BtlUIHandle::OnNo, false);
}

}  // namespace game
