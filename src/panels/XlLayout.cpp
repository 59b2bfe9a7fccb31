/*
 * Runs a paid training session as a loop driven by Update. StartTraining must come first: it fixes
 * the ground, the sect flag and the skill candidates that later steps read. The dialog's answer
 * then leads to Begin, which shows the panel, or to Leave. From there TrainingTick times the
 * steps, and RunStep charges the fee before it tries the gains in turn, each adding its text to
 * one shared log.
 */
#include "panels/XlLayout.h"

#include <optional>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/TrainingTable.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "skills/Skill.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// The last `limit` characters (UTF-8) of text.
void KeepLast(std::string& text, int limit) {
  int count = 0;
  for (size_t i = text.size(); i > 0; --i) {
    const auto c = static_cast<unsigned char>(text[i - 1]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    // Counting lead bytes from the end keeps the cut on a character boundary: with limit 2 and
    // three 3-byte characters, the second lead byte is at index 3, so bytes 0 to 2 go. A shorter
    // text stays whole.
    if (++count == limit) {
      text.erase(0, i - 1);
      return;
    }
  }
}

}  // namespace

XlLayout* XlLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<XlLayout>();
  panel->touxiang = root->CreateChild("touxiang")->AddComponent<engine::Image>();
  panel->textTip = AddLabel(root, "textTip");
  panel->btnStop = AddButton(root, "btnStop", "停止修炼");
  return panel;
}

void XlLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  textTip = map.Map(textTip);
  touxiang = map.Map(touxiang);
  btnStop = map.Map(btnStop);
  // Cleared so that the clone's own Awake binds its button with its own this.
  stopBound_ = false;
}

void XlLayout::Awake() {
  PanelBase::Awake();
  // The flag stops a repeated Awake from adding a second handler, which would run Stop twice per
  // click.
  if (stopBound_ || !btnStop) return;
  stopBound_ = true;
  btnStop->onClick.Add([this] {
    GameSound::Click();
    Stop();
  });
}

std::shared_ptr<UnitData> XlLayout::Hero() const {
  GameCtl* ctl = gameCtlN.Get();
  return ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
}

// Reads ground and ownSect, so both must be set before the call.
int XlLayout::CurrentFee() const {
  // A city that is no sect has no record: its power counts as 0.
  const std::shared_ptr<SectInfo> sect = SectMgr::GetInstanceSect().GetSect(ground);
  return TrainingTable::GetFee(ownSect, sect ? std::optional<int>(sect->GetSectPower()) : std::nullopt);
}

void XlLayout::Append(std::string_view text) {
  log += text;
  KeepLast(log, kLogLimit);
  if (textTip) textTip->text = log;
}

void XlLayout::StartTraining() {
  GameCtl* ctl = gameCtlN.Get();
  std::shared_ptr<UnitData> hero = Hero();
  if (ctl == nullptr || !hero) return;
  // Already above the 1 that TrainingTick tests, so the first tick after Begin runs a step without
  // waiting.
  stepTimer = 2;
  const CityItem* city = ctl->bigMap ? ctl->bigMap->GetCurrentCity() : nullptr;
  ground = city != nullptr ? city->GetLabelText() : std::string();
  log = std::string(kStartText);
  if (textTip) textTip->text = log;
  ownSect = SectMgr::GetInstanceSect().IsPlayerSect(ground);
  ctl->LoadHeroPortrait(touxiang.Get(), portraitSet);
  zsCandidates.clear();
  sxfCandidates.clear();
  const std::string feeText = Utils::FormatPlaces(kFeeFormat, {std::to_string(CurrentFee())}) + std::string(kGxName);
  std::string dialog(kStartText);
  if (const TrainingGround* g = TrainingTable::Find(ground)) {
    // Only skills whose weapon kind suits the ground qualify; without a table entry the list stays
    // empty and the dialog shows the start text alone.
    for (const auto& skill : hero->zsSkills)
      if (skill && TrainingTable::IsZsKind(*g, skill->GetWeaponKind())) zsCandidates.push_back(skill);
    dialog = std::string(g->intro) + feeText;
  }
  for (const auto& skill : hero->sxfSkills)
    if (skill) sxfCandidates.push_back(skill);
  if (!ctl->tipLayout) return;
  // The callbacks run later, when the dialog is answered, so they hold a Ref and test it instead
  // of using this.
  engine::Ref<XlLayout> self = this;
  ctl->tipLayout->ShowConfirmTexts(
      dialog, std::string(kLeaveLabel), std::string(kBeginLabel),
      [self] {
        if (XlLayout* xl = self.Get()) xl->Leave();
        return false;
      },
      [self] {
        if (XlLayout* xl = self.Get()) xl->Begin();
        return false;
      },
      false);
}

void XlLayout::Begin() { Show(); }

void XlLayout::Leave() {
  Hide();
  zsCandidates.clear();
  sxfCandidates.clear();
}

// Unlike Leave, which answers the dialog before any step, this also completes the training task if
// it is the current one.
void XlLayout::Stop() {
  Hide();
  CompleteTrainingTask();
}

void XlLayout::CompleteTrainingTask() {
  GameCtl* ctl = gameCtlN.Get();
  std::shared_ptr<Task> task = TaskManager::GetTaskManager().GetCurrentTask();
  if (task && task->id == kTrainingTask) task->Complete(ctl, nullptr);
}

void XlLayout::Update() { TrainingTick(engine::Time::DeltaTime()); }

// The timer restarts at 0 and drops any excess, so one tick runs at most one step. With dt 0.25 it
// reaches 1.25 on the fifth tick after a step, and the sixth runs the next.
void XlLayout::TrainingTick(float dt) {
  if (stepTimer > 1) {
    stepTimer = 0;
    RunStep();
  } else {
    stepTimer += dt;
  }
}

void XlLayout::EndBecauseShort(bool checkTask) {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kGxShortTip), true);
  Hide();
  if (checkTask) CompleteTrainingTask();
}

void XlLayout::RunStep() {
  GameCtl* ctl = gameCtlN.Get();
  std::shared_ptr<UnitData> hero = Hero();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  if (!hero || player == nullptr) return;
  // The fee, read again: the sect's power may have changed.
  const int fee = CurrentFee();
  // Payment comes before any gain. When it fails the session ends, and the task is completed only
  // if the ground is the player's own sect.
  if (!player->Pay(ResourceKeys::kTimed, fee)) return EndBecauseShort(ownSect);
  if (ownSect)
    Append(kOwnFeeText);
  else
    Append(std::string(kFeeLead) + std::to_string(fee) + std::string(kFeeTail));

  // A roll of 0 to 3 tries the stat point; if that fails, or the roll is higher, the step goes on
  // to a skill and then to a trained value, so a step gives one kind of gain at most.
  if (Utils::RandomInt(0, 11) <= 3 && TryStatPoint()) return;
  const TrainingGround* g = TrainingTable::Find(ground);
  if (g == nullptr) return;
  const TrainingAmounts amounts = TrainingTable::AmountsFor(*g, hero->GetCappedStat());
  if (!TrySkillGain(amounts.zs, amounts.sxf)) RaiseRandomStat(amounts.stats);
}

bool XlLayout::TryStatPoint() {
  std::shared_ptr<UnitData> hero = Hero();
  const TrainingGround* g = TrainingTable::Find(ground);
  const bool triple = g != nullptr && g->kind == TrainingTable::kTripleStatKind;
  if (!hero || !hero->TryStatPoint(triple ? 3 : 1)) return false;
  Append(triple ? kStatPointTextTriple : kStatPointText);
  return true;
}

bool XlLayout::TrySkillGain(int zsAmount, int sxfAmount) {
  std::shared_ptr<UnitData> hero = Hero();
  if (!hero) return false;
  // A null result means no skill gained, and the false returned makes RunStep fall back to
  // RaiseRandomStat.
  const std::shared_ptr<Skill> gained = hero->TrySkillGain(zsCandidates, sxfCandidates, zsAmount, sxfAmount);
  if (!gained) return false;
  Append(gained->GetName() + std::string(kSkillGainText));
  return true;
}

void XlLayout::RaiseRandomStat(const std::array<int, 7>& amounts) {
  std::shared_ptr<UnitData> hero = Hero();
  if (!hero) return;
  // The returned index picks the text, so it must lie in 0 to 6 and follow the order of
  // kStatTexts.
  Append(kStatTexts[hero->RaiseRandomStat(amounts)]);
}

}  // namespace game
