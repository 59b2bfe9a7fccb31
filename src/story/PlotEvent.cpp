/*
 * Holds what plot events share: a queue of dialogue steps, the city's items and options, and the
 * random choices drawn from line pools. A child event uses its parent's queue, and inserts go
 * through the root's cursor, so steps added by different events of a chain play in the order they
 * were added. LoadCityOptions turns the city's mission text into option lines; AddLinePools stores
 * pools by stage, ShowRandomChoices offers lines from one, and OnRandomChoicePicked splits the
 * picked line into the action and amount given to HandleCityAction.
 */
#include "story/PlotEvent.h"

#include <algorithm>
#include <utility>

#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/GoalKeys.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "items/ItemDb.h"
#include "missions/BtlInfo.h"
#include "story/StoryManager.h"
#include "story/TaskDefs.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/PersonFactory.h"

namespace game {

PlotEvent::PlotEvent() : stepQueue(std::make_shared<StepQueue>()) {}

PlotEvent::PlotEvent(GameCtl* ctl, CityItem* cityNode, std::shared_ptr<PlotEvent> parentEvent)
    : gameCtl(ctl), parent(parentEvent), city(cityNode), stepQueue(std::make_shared<StepQueue>()) {
  if (gameCtl != nullptr) chapterView = gameCtl->chapterView;
  // Replaces the queue made above, so that the child's steps land among its parent's. The parent
  // itself is held only weakly.
  if (parentEvent) stepQueue = parentEvent->stepQueue;
  if (ctl != nullptr) playerBag = ctl->GetHeroBag();
  if (cityNode != nullptr) {
    cityInfo = cityNode->ctyInfo;
    LoadCityOptions(cityNode);
  }
}

PlotEvent::~PlotEvent() {
  // Only a root: a child dies while its chain plays on (one that never had a parent holds
  // no owner block, unlike one whose parent has gone).
  const std::weak_ptr<PlotEvent> none;
  // Testing parent.expired() would not do: it is true both for an event that never had a parent
  // and for one whose parent has died.
  const bool root = !parent.owner_before(none) && !none.owner_before(parent);
  if (!root || !stepQueue) return;
  // Moved out first: a dropped step may free a child event, and with it more steps.
  StepQueue dropped;
  dropped.swap(*stepQueue);
}

namespace {

// Empty parts are kept, and a text without the separator gives one part, so the result is never
// empty. The separator must not be empty, or the loop would not advance.
std::vector<std::string> Split(const std::string& text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t cut = text.find(separator, from);
    parts.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
    if (cut == std::string::npos) break;
    from = cut + separator.size();
  }
  return parts;
}

// A description names its enemies by their generic ids; the option key is the kind inside.
std::string OptionKeyOf(const std::string& enemy) {
  // A text that is only the prefix and suffix fails the size test and is returned whole, so
  // stripping never leaves an empty key.
  std::string_view key = enemy;
  if (key.starts_with(BtlInfo::kGenericPrefix) && key.ends_with(BtlInfo::kGenericSuffix) &&
      key.size() > BtlInfo::kGenericPrefix.size() + BtlInfo::kGenericSuffix.size()) {
    key.remove_prefix(BtlInfo::kGenericPrefix.size());
    key.remove_suffix(BtlInfo::kGenericSuffix.size());
  }
  return std::string(key);
}

}  // namespace

// ---- City data --------------------------------------------------------------------------

void PlotEvent::LoadCityOptions(CityItem* cityNode) {
  if (cityNode == nullptr) return;
  const std::string text = BtlInfo::LookupMissionName(cityNode->GetLabelText());
  // A city without a mission text leaves the options and items as they were.
  if (text.empty()) return;
  const std::vector<std::string> parts = Split(text, kPartSeparator);
  // The first part lists the enemies and the second, which may be absent, the item ids.
  if (parts.size() > 1) {
    std::vector<std::string> ids;
    for (const std::string& id : Split(parts[1], kListSeparator))
      if (!id.empty()) ids.push_back(id);
    LoadCityItems(ids);
  }
  cityOptionKeys.clear();
  for (const std::string& enemy : Split(parts[0], kListSeparator))
    if (!enemy.empty()) cityOptionKeys.push_back(OptionKeyOf(enemy));
  // Lowest and highest amount of each tier. The upper bound of RandomInt is exclusive, hence the +
  // 1 below: tier 0 draws from 1 to 2. Amounts have to stay within one digit, because
  // OnRandomChoicePicked reads back a single one.
  static constexpr int kAmounts[3][2] = {{1, 2}, {3, 5}, {5, 9}};
  cityOptionTiers.assign(3, {});
  for (int tier = 0; tier < 3; ++tier) {
    for (const std::string& k : cityOptionKeys) {
      // Drawn once when the options are loaded, so an option shows the same amount each time its
      // line comes up.
      const int amount = Utils::RandomInt(kAmounts[tier][0], kAmounts[tier][1] + 1);
      cityOptionTiers[static_cast<size_t>(tier)].push_back(std::string(kOptionPrefix) + k +
                                                           std::string(kAmountSeparator) + std::to_string(amount));
    }
  }
}

void PlotEvent::LoadCityItems(const std::vector<std::string>& ids) {
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  for (const std::string& id : ids) {
    // An id no catalogue knows has no category to be found under.
    std::shared_ptr<ItemData> item = db.CreateItem(id);
    if (!item) continue;
    // Ids are added to what the table already holds, and an id listed twice is twice as likely to
    // be drawn by PickCityItem.
    cityItemTable[item->category].push_back(id);
  }
}

// Gives no value for a category the city has no items of, so callers must check before using the
// result.
std::optional<std::string> PlotEvent::PickCityItem(const std::string& category) const {
  auto it = cityItemTable.find(category);
  if (it == cityItemTable.end() || it->second.empty()) return std::nullopt;
  return it->second[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(it->second.size())))];
}

std::string PlotEvent::GetCityTitle() const {
  const CityItem* node = city.Get();
  const std::string name = node != nullptr ? node->GetLabelText() : (cityInfo ? cityInfo->name : std::string());
  // Levels are stored from 0 and shown from 1: a stored level of 2 reads as 3, and a missing
  // record reads as 1.
  const int level = cityInfo ? cityInfo->level : 0;
  return name + std::string(kTitleLevel) + std::to_string(level + 1) + std::string(kTitleLevelTail);
}

std::shared_ptr<Bag> PlotEvent::GetPlayerBag() const {
  const GameCtl* ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->GetHeroBag() : nullptr;
}

std::shared_ptr<UnitData> PlotEvent::GetHeroUnit() const {
  const GameCtl* ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
}

std::shared_ptr<UnitData> PlotEvent::MakePersonHere(const std::string& personId) const {
  // The city is the one current on the map, which need not be this event's own city. With no map
  // or no current city the name passed on is empty.
  const GameCtl* ctl = GameCtl::instance.Get();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  const CityItem* current = map != nullptr ? map->GetCurrentCity() : nullptr;
  return MakePersonAt(personId, current != nullptr ? current->GetLabelText() : std::string());
}

std::shared_ptr<UnitData> PlotEvent::MakePersonAt(const std::string& personId, const std::string& cityName) const {
  return PersonFactory::GetPersonFactory().MakePerson(personId, cityName, 0, -1);
}

void PlotEvent::PostPreBattle(const std::shared_ptr<Team>& team) {
  MsgCenter::GetInstance().Post(MsgCenter::Type::Action_PreBattle, team);
}

PlotEvent* PlotEvent::Root() {
  // An expired parent ends the walk, so an event that outlives its parent acts as its own root.
  // The result is a plain pointer that keeps nothing alive.
  PlotEvent* event = this;
  while (auto up = event->parent.lock()) event = up.get();
  return event;
}

// ---- Virtual operations -----------------------------------------------------------------

void PlotEvent::ShowRandomChoices() {
  if (linePools.empty()) return;
  const GameCtl* ctl = GameCtl::instance.Get();
  const int stage =
      ctl != nullptr && ctl->playerData && ctl->playerData->progress ? ctl->playerData->progress->value2 : 0;
  // Stages past the last pool stay on the last one: with 3 pools, stage 4 gives min(4, 2) = 2. A
  // negative stage counts as 0.
  const size_t at = std::min(static_cast<size_t>(std::max(stage, 0)), linePools.size() - 1);
  const std::vector<std::string>& pool = linePools[at];
  if (pool.empty()) return;
  // Repeated lines of a pool weigh its draw; the player is never offered one line twice. A
  // pool of fewer than three texts gives fewer lines once the draws run out.
  std::vector<std::string> picked;
  // The draw limit ends the loop for a pool with fewer than three different lines, which could
  // otherwise never fill the list.
  for (int draw = 0; picked.size() < 3 && draw < kChoiceDraws; ++draw) {
    const std::string& line = pool[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(pool.size())))];
    if (std::find(picked.begin(), picked.end(), line) == picked.end()) picked.push_back(line);
  }
  const std::vector<std::string> lines = OnChoiceList(picked);
  auto choice = AddChoiceStep(lines);
  // Captions change only what is shown; the answer is looked up by index in lines, so a translated
  // or decorated caption does not alter the action.
  for (const std::string& line : lines) choice->captions.push_back(ChoiceCaption(line));
  std::weak_ptr<PlotEvent> self = weak_from_this();
  choice->onChoice = [self, lines](int index, const ChoiceButtons&) {
    auto event = self.lock();
    if (!event || index < 0 || static_cast<size_t>(index) >= lines.size()) return;
    event->OnRandomChoicePicked(DialogBox::OptionLabel(lines[static_cast<size_t>(index)]));
  };
}

std::string PlotEvent::ChoiceCaption(const std::string& line) const { return line; }

bool PlotEvent::TryStart() {
  ShowRandomChoices();
  return false;
}

void PlotEvent::OnEntryValue(int /*value*/) {}

void PlotEvent::OnGameMessage(MsgCenter::Type /*type*/, const std::any& /*payload*/) {}

std::string PlotEvent::FilterText(const std::string& text) { return text; }

void PlotEvent::OnIndexValue(int /*value*/) {}

// Each call adds the pool of the next stage, so the order of the calls matters: the first serves
// stage 0, the second stage 1.
void PlotEvent::AddLinePools(const std::vector<std::string>& texts) {
  std::vector<std::string> pool;
  pool.reserve(texts.size());
  for (const std::string& t : texts) pool.push_back(FilterText(t));
  // The test receives a number from 0 to 9 and decides whether this pool gets the extra line.
  if (extraLineTest != nullptr && extraLineTest(Utils::RandomInt(0, 10))) pool.push_back(FilterText(extraPoolLine));
  linePools.push_back(std::move(pool));
}

std::vector<std::string> PlotEvent::OnChoiceList(const std::vector<std::string>& texts) { return texts; }

void PlotEvent::FinishEvent(bool won) {
  // While the story runs nothing is settled here, and battleMark keeps its value.
  if (GameGlobals::storyRunning) return;
  DialogBox* view = chapterView.Get();
  if (view != nullptr) view->ClearChoiceStep();
  if (battleMark == BtlTypeTY::CX) {
    if (won && cityInfo) {
      // The level rises before the line is made: going from stored level 1 to 2, the line tells
      // level 3.
      cityInfo->level += 1;
      AddDialogueLine(std::string(DialogKeys::kNarrator),
                      Utils::FormatPlaces(kLevelUpFormat, {std::to_string(cityInfo->level + 1)}));
    } else if (won) {
      AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kWonLine));
    } else {
      AddDialogueLine(std::string(DialogKeys::kSideHero), std::string(kLostLine));
    }
  }
  // Reset before the tap, so that nothing the tap sets off sees the old mark or has a new one
  // wiped.
  battleMark = BtlTypeTY::None;
  if (view != nullptr) view->OnTap();
}

void PlotEvent::OnBattleAbandoned() { battleMark = BtlTypeTY::None; }

void PlotEvent::OnRandomChoicePicked(const std::string& text) {
  if (!text.empty()) TaskDefs::GetTaskDefs().AddTaskProgress(GoalKeys::kCityAction, 1);
  // A line without the separator is an action of amount 1. Otherwise the text before it is the
  // action, with the option prefix still on, and the digit after it the amount: a 7 there passes
  // 7. Anything but a digit there also counts as 1.
  const size_t cut = text.find(kAmountSeparator);
  if (cut == std::string::npos) {
    HandleCityAction(text, 1);
    return;
  }
  const size_t digit = cut + kAmountSeparator.size();
  const int amount = digit < text.size() && text[digit] >= '0' && text[digit] <= '9' ? text[digit] - '0' : 1;
  HandleCityAction(text.substr(0, cut), amount);
}

// ---- Steps ------------------------------------------------------------------------------

std::shared_ptr<ConfirmDialogRequest> PlotEvent::AddDialogueLine(const std::string& speaker, const std::string& text,
                                                                 OnDailogClickDlg onClick) {
  auto line = std::make_shared<ConfirmDialogRequest>(speaker, text, std::move(onClick));
  Root()->InsertStep(line);
  return line;
}

std::shared_ptr<ChoiceDialogRequest> PlotEvent::AddChoiceStep(const std::vector<std::string>& options) {
  auto choice = std::make_shared<ChoiceDialogRequest>(options);
  // Only the first option is compared, so a choice meant not to intercept has to list the leave
  // option first.
  if (!options.empty() && options.front() == DialogKeys::kLeaveOption) choice->intercepts = false;
  Root()->InsertStep(choice);
  return choice;
}

void PlotEvent::InsertStep(std::shared_ptr<DialogRequestBase> step) {
  // Inserts go through the root's cursor: a child's own cursor could point at a step the
  // root already took off the shared queue.
  PlotEvent* root = Root();
  if (root != this) {
    root->InsertStep(std::move(step));
    return;
  }
  if (!step) return;
  // The cursor stays on the step added last, so adding A, B and C plays them in that order instead
  // of reversed. Without a cursor the step goes to the front.
  if (cursor) {
    cursor = stepQueue->insert(std::next(*cursor), std::move(step));
  } else {
    cursor = stepQueue->insert(stepQueue->begin(), std::move(step));
  }
}

std::shared_ptr<DialogRequestBase> PlotEvent::GetFirstStep() const {
  return stepQueue->empty() ? nullptr : stepQueue->front();
}

void PlotEvent::PopStep() {
  PlotEvent* root = Root();
  if (stepQueue->empty()) return;
  stepQueue->pop_front();
  if (stepQueue->empty()) {
    root->cursor.reset();
  } else {
    // The old cursor may have pointed at the removed step. With A, B and C queued, popping A puts
    // the cursor on B, and a step added next plays between B and C.
    root->cursor = stepQueue->begin();
  }
}

void PlotEvent::ClearSteps() {
  // The queue belongs to the whole chain, so this drops the steps of parents and siblings too. The
  // root's cursor must go with them, as it would point into an emptied queue.
  stepQueue->clear();
  Root()->cursor.reset();
}

void PlotEvent::SkipChapterStep() {
  if (DialogBox* view = chapterView.Get()) view->Skip();
}

void PlotEvent::ResumeChapterView() {
  if (DialogBox* view = chapterView.Get()) view->FinishDialog();
}

void PlotEvent::WalkShuffledIndexes(int /*ignored*/, int n) {
  if (n < 1) return;
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  // Only the first n / 2 + 1 places are swapped, each with a random place: for n = 5 these are 0,
  // 1 and 2. Swapping keeps the list a permutation, so OnEntryValue still gets each index from 0
  // to n - 1 exactly once.
  for (int i = 0; i <= n / 2 && i < n; ++i) {
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(Utils::RandomInt(0, n))]);
  }
  for (int value : order) OnEntryValue(value);
}

void PlotEvent::AddPoolWithOptions(int copies, const std::vector<std::string>& tier,
                                   const std::vector<std::string>& fixedLines) {
  std::vector<std::string> texts = fixedLines;
  // Copies weigh the draw: one fixed line and 2 copies of 3 different options make 7 entries, and
  // each option holds 2 of them.
  for (int c = 0; c < copies; ++c) texts.insert(texts.end(), tier.begin(), tier.end());
  AddLinePools(texts);
}

int PlotEvent::ScaleByCityLevel(int amount) const {
  const int level = cityInfo ? cityInfo->level : 0;
  // Each level adds a fifth, and the fraction is cut off: 7 at level 2 gives 7 * 1.4 = 9.8, so 9.
  const float scaled = static_cast<float>(amount) * (static_cast<float>(level) * 0.2f + 1.0f);
  return static_cast<int>(scaled);
}

int PlotEvent::AddCityLevel(int n) const { return n + (cityInfo ? cityInfo->level : 0); }

std::shared_ptr<ConfirmDialogRequest> PlotEvent::ShowLineNow(const std::string& speaker, const std::string& text) {
  auto line = std::make_shared<ConfirmDialogRequest>(speaker, text);
  // The line bypasses the queue and goes straight to the root's view. Without a view it is
  // returned unshown.
  DialogBox* view = Root()->chapterView.Get();
  if (view != nullptr) view->ShowLine(line);
  return line;
}

void PlotEvent::AddCityIntro(const std::string& speaker, const std::string& text) {
  GameCtl* ctl = gameCtl.Get() != nullptr ? gameCtl.Get() : GameCtl::instance.Get();
  StoryManager* story = ctl != nullptr ? ctl->storyManager.get() : nullptr;
  const CityItem* node = city.Get();
  const std::string name = node != nullptr ? node->GetLabelText() : (cityInfo ? cityInfo->name : std::string());
  const bool storyCity = !name.empty() && story != nullptr && name == story->GetStoryText();
  const int visit =
      ctl != nullptr && ctl->playerData && ctl->playerData->progress ? ctl->playerData->progress->value3 : 0;
  // A return to a plain city gets the revisit line alone, and a return to the story's city gets
  // that line and then the scene. On a first visit a plain city gets the speaker's text, and the
  // story's city goes straight to the scene.
  if (visit != 0) {
    AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kRevisitLine));
    if (!storyCity) return;
  } else if (!storyCity) {
    AddDialogueLine(speaker, text);
    return;
  }
  GameGlobals::storySceneActive = true;
  // The story manager is known to exist here, since storyCity is true only with one. The event
  // must be held by a shared_ptr for shared_from_this to work.
  story->CreateStoryScene(ctl, city.Get(), shared_from_this());
}

}  // namespace game
