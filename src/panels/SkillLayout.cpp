/*
 * Lists a unit's skills of one class and lets the player slot, level up or forget them. A
 * Skill_Open message brings a table with unit, class and slot; BuildSkillList stores these in the
 * panel and builds the rows, and the row actions later rely on the stored values. Costly or final
 * steps go through Confirm, whose answer arrives later, so panel and row are held by Ref and
 * tested again. Changes to a unit are announced with UnitInfo_Refresh, except when a ZS or SXF
 * skill is forgotten. The panel can hang on either of two controllers, but buying levels needs the
 * main one.
 */
#include "panels/SkillLayout.h"

#include <algorithm>
#include <utility>

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/PanelRows.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "skills/Skill.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game {

namespace {

// Gives null for a null root, a missing child or a missing component alike, so callers need a
// single test.
template <class T>
T* ChildComponent(engine::Object* root, std::string_view path) {
  engine::Object* child = root != nullptr ? root->Find(path) : nullptr;
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The use and upgrade buttons sit one level down, below the buttons child, while the forget button
// is directly on the row and is found by its bare name.
std::string ButtonPath(std::string_view child) {
  return std::string(SkillLayout::kButtonsChild) + "/" + std::string(child);
}

void SetRowText(engine::Object* row, const std::string& text) {
  if (auto* label = ChildComponent<engine::Text>(row, SkillLayout::kTextChild)) label->text = text;
}

void ShowChild(engine::Object* row, const std::string& path, bool shown) {
  if (engine::Object* child = row != nullptr ? row->Find(path) : nullptr) child->SetActive(shown);
}

// Null stands both for a missing key and for a value of another type. The pointer leads into the
// table, so it is valid only as long as the table is.
template <class T>
const T* Entry(const SkillLayout::OpenTable& table, std::string_view key) {
  auto it = table.find(std::string(key));
  return it == table.end() ? nullptr : PayloadAs<T>(it->second);
}

}  // namespace

// The stored types must be exactly those ShowSkills reads back. A slot stored as a size_t, for
// example, would not be found as an int, and the panel would not open.
SkillLayout::OpenTable SkillLayout::MakeOpenTable(const std::shared_ptr<UnitData>& unit, SkillClassType type,
                                                  int slot) {
  return OpenTable{{std::string(kUnitKey), unit}, {std::string(kClassKey), type}, {std::string(kSlotKey), slot}};
}

std::string_view SkillLayout::TrainingTaskName() { return TaskManager::kIds[18]; }

// ---- The screen's tree ------------------------------------------------------------------

SkillLayout* SkillLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<SkillLayout>();
  panel->textPoint = AddLabel(root, "textPoint");
  panel->contentTr = root->CreateChild("Scroll")->CreateChild("Viewport")->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void SkillLayout::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    AddLabel(&root, std::string(kTextChild), engine::TextAnchor::MiddleLeft);
    engine::Object* buttons = root.CreateChild(std::string(kButtonsChild));
    AddButton(buttons, std::string(kActionChild), std::string(kUseLabel), {.captionOnChild = true});
    // Starts hidden; BuildSkillList shows it only for the rows that can be upgraded with books.
    AddButton(buttons, std::string(kUpgradeChild), std::string(kUpgradeLabel),
              {.captionOnChild = true, .shown = false});
    AddButton(&root, std::string(kForgetChild), std::string(kForgetLabel), {.captionOnChild = true});
  });
}

void SkillLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  // Both references must follow the clone, or the copy would write its rows and point counter into
  // the original's objects.
  contentTr = map.Map(contentTr);
  textPoint = map.Map(textPoint);
}

// ---- Controllers of either mode ------------------------------------------------------------

GameCtl* SkillLayout::MainCtl() const { return gameCtlN.Get(); }

// Takes the tip layout of whichever controller is set. If both are, the second assignment wins,
// even when that controller has no tip layout.
void SkillLayout::Tip(const std::string& text) const {
  TipLayout* tips = nullptr;
  if (GameCtl* c = gameCtlN.Get()) tips = c->tipLayout.Get();
  if (GameCtl2* c = gameCtl.Get()) tips = c->tipLayout.Get();
  if (tips != nullptr) tips->ShowTip(text, true);
}

// The action runs only from the dialog's yes. Without a tip layout no question can be asked, and
// the action is dropped rather than run unasked.
void SkillLayout::Confirm(const std::string& text, std::function<void()> yes) const {
  TipLayout* tips = nullptr;
  if (GameCtl* c = gameCtlN.Get()) tips = c->tipLayout.Get();
  if (GameCtl2* c = gameCtl.Get()) tips = c->tipLayout.Get();
  if (tips == nullptr) return;
  tips->ShowConfirm(
      text,
      [yes = std::move(yes)] {
        yes();
        return false;
      },
      [] { return false; }, false);
}

// Without the main controller there is no separate player unit to ask for, so the unit on display
// stands in.
std::shared_ptr<UnitData> SkillLayout::PlayerUnit() const {
  if (GameCtl* c = MainCtl()) return c->GetPlayerUnit();
  return unit;
}

// The pointer is borrowed: use it at once and do not store it. Null means that neither controller
// could offer a bag.
Bag* SkillLayout::PlayerBag() const {
  if (GameCtl* c = MainCtl()) return c->GetHeroBag().get();
  if (GameCtl2* c = gameCtl.Get()) {
    if (auto team = c->GetTeam()) return &team->GetBag();
  }
  return nullptr;
}

// Only the main controller is asked, so without one the answer is false and the battle rules in
// UseSkill do not apply.
bool SkillLayout::BattleOn() const {
  const GameCtl* c = MainCtl();
  return c != nullptr && c->BattleRunning();
}

// ---- Opening --------------------------------------------------------------------------------

void SkillLayout::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  if (type != MsgCenter::Type::Skill_Open) return;
  if (const auto* table = PayloadAs<OpenTable>(payload)) ShowSkills(*table);
}

void SkillLayout::ShowSkills(const OpenTable& table) {
  // The slot is the one entry that must be present: without it the panel does not even open. A
  // missing class counts as ZS, and a missing unit leaves the rows as they were.
  const int* slotEntry = Entry<int>(table, kSlotKey);
  if (slotEntry == nullptr) return;
  Show();
  const auto* unitEntry = Entry<std::shared_ptr<UnitData>>(table, kUnitKey);
  if (unitEntry != nullptr && *unitEntry) {
    const auto* classEntry = Entry<SkillClassType>(table, kClassKey);
    BuildSkillList(*unitEntry, classEntry != nullptr ? *classEntry : SkillClassType::ZS, *slotEntry);
  }
  // The counter is about the player's unit, which need not be the unit whose skills are listed.
  const std::shared_ptr<UnitData> player = PlayerUnit();
  GameCtl* c = MainCtl();
  // Without the main controller's player data the limit reads 0; it is only displayed here and
  // refuses nothing.
  const int limit = c != nullptr && c->playerData ? c->playerData->GetLimitFromLeader() : 0;
  if (textPoint) {
    textPoint->text = std::string(kPointHead) + std::to_string(player ? player->CountSkills() : 0) +
                      std::string(kPointSeparator) + std::to_string(limit) + std::string(kPointTail);
  }
}

std::string SkillLayout::ShortText(Skill& skill) {
  return skill.GetName() + std::string(kSeparator) + std::to_string(skill.GetLevel()) + std::string(kLevelTail);
}

std::string SkillLayout::LongText(Skill& skill) {
  return ShortText(skill) + std::string(kProgressOpen) + skill.GetExpPercentText() + std::string(kProgressClose);
}

void SkillLayout::BuildSkillList(const std::shared_ptr<UnitData>& shown, SkillClassType type, int index) {
  // Stored before any early return, because the row actions read unit, classType and slot long
  // after this call.
  unit = shown;
  classType = type;
  slot = index;
  engine::Object* content = contentTr.Get();
  Utils::DestroyChildren(content);
  if (!unit || content == nullptr) return;
  // ZY is the fallback class. It has no slots, so slots stays null, and that null is what marks
  // the list as ZY below.
  const SkillList* source = &unit->zySkills;
  const SkillList* slots = nullptr;
  if (type == SkillClassType::ZS) {
    source = &unit->allZsSkills;
    slots = &unit->zsSkills;
  } else if (type == SkillClassType::SXF) {
    source = &unit->allSxfSkills;
    slots = &unit->sxfSkills;
  }
  const bool zy = slots == nullptr;
  // An index outside the slots gives null, and then no skill is left out of the list.
  const std::shared_ptr<Skill> inSlot = slots != nullptr && index >= 0 && index < static_cast<int>(slots->size())
                                            ? (*slots)[static_cast<size_t>(index)]
                                            : nullptr;
  // A copy: the rows' actions change the unit's lists.
  const SkillList listed = *source;
  for (const std::shared_ptr<Skill>& s : listed) {
    // The skill already in the chosen slot is left out, since choosing it would change nothing.
    // Skills in other slots stay listed.
    if (!s || (!zy && s == inSlot)) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, content, &SkillLayout::RegisterTemplates);
    if (row == nullptr) continue;
    const int level = s->GetLevel();
    const int top = s->GetMaxLevel();
    auto* action = ChildComponent<engine::Button>(row, ButtonPath(kActionChild));
    auto* upgrade = ChildComponent<engine::Button>(row, ButtonPath(kUpgradeChild));
    if (level < top) {
      // Below the top level, a skill up to level 7 shows its progress. From level 8 on, ZS and SXF
      // rows drop the progress and offer the upgrade with books instead. ZY rows show progress at
      // any level below the top.
      if (zy || level <= 7) {
        SetRowText(row, LongText(*s));
      } else {
        SetRowText(row, ShortText(*s));
        ShowChild(row, ButtonPath(kUpgradeChild), true);
      }
      // In ZY rows the same button buys a level instead of filling a slot; UseSkill makes the
      // matching choice by classType.
      if (zy && action != nullptr) action->Label()->text = std::string(kBuyLevelLabel);
    } else {
      SetRowText(row, ShortText(*s));
      // A ZY skill at its top level has nothing left to buy. Other classes keep the button, since
      // a finished skill can still be put in a slot.
      if (zy) ShowChild(row, ButtonPath(kActionChild), false);
      ShowChild(row, ButtonPath(kUpgradeChild), false);
    }
    if (!zy) {
      // A skill in any slot hides its forget button, so it has to leave its slot before it can be
      // forgotten from here.
      const bool slotted = std::find(slots->begin(), slots->end(), s) != slots->end();
      ShowChild(row, std::string(kForgetChild), !slotted);
    }
    engine::Ref<SkillLayout> self = this;
    // The row may be destroyed by a rebuild while a question is still open, so the handlers pass
    // on a Ref and not the bare pointer.
    engine::Ref<engine::Object> rowRef = row;
    if (upgrade != nullptr) {
      upgrade->onClick.Add([self, s, rowRef] {
        GameSound::Click();
        if (SkillLayout* p = self.Get()) p->ConfirmItemUpgrade(s, rowRef.Get());
      });
    }
    if (auto* forget = ChildComponent<engine::Button>(row, kForgetChild)) {
      forget->onClick.Add([self, s] {
        GameSound::Click();
        if (SkillLayout* p = self.Get()) p->ConfirmForget(s);
      });
    }
    if (action != nullptr) {
      action->onClick.Add([self, s, rowRef] {
        GameSound::Click();
        if (SkillLayout* p = self.Get()) p->UseSkill(s, rowRef.Get());
      });
    }
    if (auto* tap = row->GetComponent<engine::Button>()) {
      tap->onClick.Add([self, s] {
        GameSound::Click();
        if (SkillLayout* p = self.Get()) p->ShowSkillDesc(s);
      });
    }
  }
}

// ---- Row actions ----------------------------------------------------------------------------

void SkillLayout::UseSkill(const std::shared_ptr<Skill>& skill, engine::Object* row) {
  // The unit may have been set to null by a later build, so it is tested at the click.
  if (!unit || !skill) return;
  if (classType == SkillClassType::ZY) {
    engine::Ref<SkillLayout> self = this;
    engine::Ref<engine::Object> rowRef = row;
    Confirm(Utils::FormatPlaces(kBuyQuestion, {std::to_string(skill->GetZyLevelPrice())}), [self, skill, rowRef] {
      if (SkillLayout* p = self.Get()) p->BuyLevel(skill, rowRef.Get());
    });
    return;
  }
  // SXF skills cannot be changed during a battle. The panel closes along with the tip.
  if (classType == SkillClassType::SXF && BattleOn()) {
    Tip(std::string(kInnerArtInBattleTip));
    Hide();
    return;
  }
  // Moves changed during a battle belong to the battle's hero from then on.
  SkillOwner* battleUnit = nullptr;
  // Stays null outside a battle and for other classes, so PutSkillInSlot gets a battle unit only
  // for a ZS change made in a running battle.
  if (classType == SkillClassType::ZS && BattleOn()) battleUnit = MainCtl()->btlCtl->mHero.Get();
  unit->PutSkillInSlot(slot, skill, battleUnit);
  // The unit goes along as the payload, so listeners can tell whose skills changed.
  MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Refresh, unit);
  Hide();
}

void SkillLayout::BuyLevel(const std::shared_ptr<Skill>& skill, engine::Object* row) {
  GameCtl* c = MainCtl();
  if (!skill || c == nullptr || !c->playerData) return;
  // The price is read and tested only now, after the question was answered, because the amount
  // held may have changed in the meantime. Holding exactly the price is enough.
  if (c->playerData->GetStoredInt17() < skill->GetZyLevelPrice()) {
    Tip(std::string(kCurrencyShortTip));
    return;
  }
  Tip(std::string(kDoneTip));
  if (!c->playerData->BuyZySkillLevel(*skill)) return;
  // The row is updated in place rather than rebuilt, so a level that reaches the top has to hide
  // its own button here.
  if (skill->GetLevel() >= skill->GetMaxLevel()) ShowChild(row, ButtonPath(kActionChild), false);
  if (auto task = TaskManager::GetTaskManager().GetCurrentTask(); task && task->id == TrainingTaskName())
    task->Complete(c, nullptr);
  SetRowText(row, ShortText(*skill));
  MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Refresh, unit);
}

void SkillLayout::ConfirmItemUpgrade(const std::shared_ptr<Skill>& skill, engine::Object* row) {
  if (!skill) return;
  // This number only fills in the question; whether the books suffice is decided by
  // UpgradeSkillWithBooks after the yes.
  const int books = Bag::BooksForUpgrade(skill->GetLevel());
  engine::Ref<SkillLayout> self = this;
  engine::Ref<engine::Object> rowRef = row;
  Confirm(Utils::FormatPlaces(kUpgradeQuestion, {std::to_string(books), skill->GetName()}), [self, skill, rowRef] {
    if (SkillLayout* p = self.Get()) p->DoItemUpgrade(skill, rowRef.Get());
  });
}

// Works with either controller, because the bag comes from PlayerBag. When the upgrade is refused,
// only the tip appears and the row keeps its text and button.
void SkillLayout::DoItemUpgrade(const std::shared_ptr<Skill>& skill, engine::Object* row) {
  Bag* bag = PlayerBag();
  if (!skill || bag == nullptr) return;
  if (!bag->UpgradeSkillWithBooks(*skill)) {
    Tip(Utils::FormatPlaces(kBooksShortFormat, {skill->GetName()}));
    return;
  }
  Tip(skill->GetName() + std::string(kDoneTip));
  // The panel stays open for further upgrades, so the button has to go once the top level is
  // reached.
  if (skill->GetLevel() >= skill->GetMaxLevel()) ShowChild(row, ButtonPath(kUpgradeChild), false);
  SetRowText(row, ShortText(*skill));
  MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Refresh);
}

void SkillLayout::ConfirmForget(const std::shared_ptr<Skill>& skill) {
  if (!skill || !unit) return;
  // The class is read from the skill itself, not from the list's classType, and chooses both the
  // question and whether a refresh is posted.
  const bool zy = skill->GetClassType() == SkillClassType::ZY;
  engine::Ref<SkillLayout> self = this;
  Confirm(std::string(zy ? kForgetArtQuestion : kForgetQuestion), [self, skill, zy] {
    SkillLayout* p = self.Get();
    // The panel may have closed for good or lost its unit since the question was asked, so both
    // are tested again.
    if (p == nullptr || !p->unit) return;
    // A copy of the shared pointer, so the unit stays alive and unchanged for the post below
    // whatever Hide does to the panel.
    const std::shared_ptr<UnitData> owner = p->unit;
    owner->ForgetSkill(skill);
    // Closing spares a rebuild: the row of the forgotten skill would otherwise stay on screen with
    // working buttons.
    p->Hide();
    if (zy) MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Refresh, owner);
  });
}

// Shown through Tip, so the description appears under either controller.
void SkillLayout::ShowSkillDesc(const std::shared_ptr<Skill>& skill) {
  if (skill) Tip(skill->GetDescription());
}

}  // namespace game
