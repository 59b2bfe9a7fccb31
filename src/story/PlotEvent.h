#pragma once

// Base of every scripted event. An event shows nothing itself: it queues steps (lines and
// choices) that the chapter view (DialogBox) plays one per tap, and reacts through the
// callbacks on those steps. A child event shares the step queue of its parent, so a chain
// of events plays as one conversation; steps always go in through the root's cursor.
//
//   auto ev = std::make_shared<game::PlotEvent>(ctl, nullptr);
//   ev->AddDialogueLine("旁白", "城门紧闭。", [weak = std::weak_ptr(ev)] {
//     if (auto e = weak.lock()) e->AddDialogueLine("主角", "只好绕路。");
//   });
//   ev->AddChoiceStep({"进城", "离开"})->onChoice = [](int i, const game::ChoiceButtons&) { ... };
//   ctl->chapterView->StartDialog(ev);

#include <any>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ChoiceDialogRequest.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogRequestBase.h"
#include "core/DialogStepSource.h"
#include "core/MsgCenter.h"
#include "engine/Ref.h"
#include "missions/BtlInfo.h"

namespace game {

class Bag;
class CityItem;
class CtyInfo;
class DialogBox;
class GameCtl;
class Team;
class UnitData;

class PlotEvent : public std::enable_shared_from_this<PlotEvent>, public DialogStepSource {
 public:
  using StepQueue = std::list<std::shared_ptr<DialogRequestBase>>;
  enum class BtlTypeTY : int { None = 0, CX = 1 };

  // An event of no controller yet (set gameCtl and chapterView before it plays).
  PlotEvent();
  // Takes the controller's chapter view and the hero's bag; with a parent, shares the
  // parent's queue; with a city, reads the city's options and items.
  PlotEvent(GameCtl* ctl, CityItem* cityNode, std::shared_ptr<PlotEvent> parentEvent);
  PlotEvent(GameCtl* ctl, std::shared_ptr<PlotEvent> parentEvent) : PlotEvent(ctl, nullptr, std::move(parentEvent)) {}
  // The root of a chain empties the shared queue: the queued steps' callbacks may hold the
  // chain's events, which hold the queue, and a conversation left half-way would keep all
  // of them alive.
  ~PlotEvent() override;
  PlotEvent(const PlotEvent&) = delete;
  PlotEvent& operator=(const PlotEvent&) = delete;

  // ---- Virtual operations, in slot order ----
  // Queues a choice of three random lines of the pool of the player's stage (the last pool
  // past the last); nothing without a pool or for an empty one.
  virtual void ShowRandomChoices();
  // Each value of WalkShuffledIndexes; empty in the base.
  virtual void OnEntryValue(int value);
  // Asked when the queue ran dry: true when more steps were queued. The base queues its
  // random choices and answers false.
  bool TryStart() override;
  // Every message the chapter view receives; empty in the base.
  void OnGameMessage(MsgCenter::Type type, const std::any& payload) override;
  // What a pool line reads; unchanged in the base.
  virtual std::string FilterText(const std::string& text);
  // A battle of this event ended (won: in the player's favour). After a city battle a win
  // raises the city's level.
  void FinishEvent(bool won) override;
  // Empty in the base; nothing here calls it.
  virtual void OnIndexValue(int value);
  // A city action picked from the random choices; the city actions complete it.
  virtual void HandleCityAction(const std::string& action, int amount);
  // Appends one pool (each text through FilterText): the n-th call fills stage n-1.
  virtual void AddLinePools(const std::vector<std::string>& texts);
  // The three lines of a random choice before they are queued; unchanged in the base.
  virtual std::vector<std::string> OnChoiceList(const std::vector<std::string>& texts);
  // A battle of this event ended without an outcome (left, or a ranked rival's): what it
  // waited for is dropped, so no later end pays for it. The base forgets its battle.
  void OnBattleAbandoned() override;
  // What the button of a random choice's line reads (a person's name for a line that is a
  // person key); the line itself in the base. The answer still reads the line.
  virtual std::string ChoiceCaption(const std::string& line) const;

  // ---- Steps ----
  // On the root of the chain; the returned step takes callbacks.
  std::shared_ptr<ConfirmDialogRequest> AddDialogueLine(const std::string& speaker, const std::string& text,
                                                        OnDailogClickDlg onClick = nullptr);
  // On the root; a choice whose first option is the leave option posts no interception.
  std::shared_ptr<ChoiceDialogRequest> AddChoiceStep(const std::vector<std::string>& options);
  // After the cursor (at the front when there is none); the cursor moves to the new step.
  void InsertStep(std::shared_ptr<DialogRequestBase> step);
  // The head step, or null; changes nothing.
  std::shared_ptr<DialogRequestBase> GetFirstStep() const override;
  // Removes the head step; the cursor moves to the new head (none when empty).
  void PopStep() override;
  // Empties the shared queue and clears the root's cursor.
  void ClearSteps();
  // The chapter view ends its current step and goes on.
  void SkipChapterStep();
  // The chapter view shows itself again, unpaused, at the newest line.
  void ResumeChapterView();
  // Calls OnEntryValue with each of 0..n-1 once, in an order half shuffled: positions 0 to
  // n/2 are each swapped with a random position.
  void WalkShuffledIndexes(int ignored, int n);
  // A pool of the fixed lines, then the tier's texts copies times over.
  void AddPoolWithOptions(int copies, const std::vector<std::string>& tier, const std::vector<std::string>& fixedLines);

  // ---- The event's city ----
  CityItem* GetCity() const { return city.Get(); }
  const std::shared_ptr<CtyInfo>& GetCityInfo() const { return cityInfo; }
  // The city's option keys (its enemy kinds), three tiers of option texts "prefix key×n"
  // with n in 1-2, 3-5 and 5-9, and its items; a city without a description gets none.
  void LoadCityOptions(CityItem* cityNode);
  // Files each id under its item's category.
  void LoadCityItems(const std::vector<std::string>& ids);
  // A random id of the category, or none.
  std::optional<std::string> PickCityItem(const std::string& category) const;
  // "name · level n" of the event's city.
  std::string GetCityTitle() const;
  // The running controller's hero and its bag (read at the call).
  std::shared_ptr<Bag> GetPlayerBag() const;
  std::shared_ptr<UnitData> GetHeroUnit() const;
  // A person of the id made for the city map's current city / for the named city.
  std::shared_ptr<UnitData> MakePersonHere(const std::string& personId) const;
  std::shared_ptr<UnitData> MakePersonAt(const std::string& personId, const std::string& cityName) const;
  // Posts Action_PreBattle with the team.
  void PostPreBattle(const std::shared_ptr<Team>& team);

  // ---- Battles at the map's current city (each posts City_GetTo with its description) ----
  // Leader and the followers the save allows; one enemy group of count from the ids.
  std::shared_ptr<BtlInfo> StartCityBattle(int count, const std::vector<std::string>& ids);
  // The same, of a kind with no rule of its own (the game's first fight is a GameFirst).
  std::shared_ptr<BtlInfo> StartCityBattleAs(BtlInfo::Type kind, int count, const std::vector<std::string>& ids);
  std::shared_ptr<BtlInfo> StartCityBattleFromList(int count, const std::vector<std::string>& ids);
  // Leader alone, ends in the player's favour at that round, no items.
  std::shared_ptr<BtlInfo> StartTimedCityBattle(int count, int rounds, const std::vector<std::string>& ids);
  // Leader, the allies, then the followers when asked and allowed.
  std::shared_ptr<BtlInfo> StartCityBattleWithIds(int count, bool withFollowers, const std::vector<std::string>& allies,
                                                  const std::vector<std::string>& enemies);
  std::shared_ptr<BtlInfo> StartCityBattleFromLists(int count, bool withFollowers,
                                                    const std::vector<std::string>& allies,
                                                    const std::vector<std::string>& enemies);
  // Enemies made at that level.
  std::shared_ptr<BtlInfo> StartLeveledCityBattle(int count, int level, const std::vector<std::string>& ids);
  std::shared_ptr<BtlInfo> StartSoloCityBattle(int count, const std::vector<std::string>& ids);
  // One enemy group per list, each of its own size.
  std::shared_ptr<BtlInfo> StartCityBattleGroups(const std::vector<std::vector<std::string>>& groups);
  std::shared_ptr<BtlInfo> StartTeamBattle(const std::vector<std::string>& ids);
  // No enemy group: the tier picks the arena's opponents.
  std::shared_ptr<BtlInfo> StartLeiTaiBattle(int tier);
  // The arena's other contests at the tier: the tournament of the sects (BiWu) or the crowd
  // that starts on the hero's side (WeiBu); no enemy group, the contest forms the sides.
  std::shared_ptr<BtlInfo> StartContestBattle(BtlInfo::Type kind, int tier);
  // An ambush of amount enemies of the id: the narrator's line (the amount before it), then
  // flee or fight; fleeing fails on a draw above 5 and the fight follows the caught line,
  // else the escaped line.
  void OfferAmbush(int amount, std::string_view line, const std::string& enemy, std::string_view escapedLine);
  // The ids, then their generic ones over and over up to count; a pass that adds nothing
  // (no generic id) ends it short.
  static void FillEnemyGroup(int count, BtlInfo& info, const std::vector<std::string>& ids);

  // A fixed line the pools of this event may carry, on a draw 0-9 that passes the test.
  void SetExtraPoolLine(std::string line, bool (*test)(int draw)) {
    extraPoolLine = std::move(line);
    extraLineTest = test;
  }
  // amount × (level × 0.2 + 1) in single precision, truncated.
  int ScaleByCityLevel(int amount) const;
  // n plus the city's level.
  int AddCityLevel(int n) const;
  // Shows a line in the chapter view at once, outside the queue.
  std::shared_ptr<ConfirmDialogRequest> ShowLineNow(const std::string& speaker, const std::string& text);
  // The city's opening: at the current story step's city the step's scene joins this
  // event's queue (the given line is not queued); elsewhere the given line, or on a later
  // visit the return line.
  void AddCityIntro(const std::string& speaker, const std::string& text);

  // The event without a parent at the top of this one's chain.
  PlotEvent* Root();
  const std::shared_ptr<StepQueue>& GetStepQueue() const { return stepQueue; }
  size_t StepCount() const { return stepQueue->size(); }

  // Reads the picked line as its button shows it without a caption ("action×3": action and
  // amount) and runs the city action.
  void OnRandomChoicePicked(const std::string& line);

 private:
  std::shared_ptr<BtlInfo> MakeCityBattle(BtlInfo::Type kind) const;
  static void AddLeaderAndFollowers(BtlInfo& info);
  static void PostBattle(const std::shared_ptr<BtlInfo>& info);
  // The find's line and the items in the bag.
  void GiveCityFind(const std::string& id, int count);

 public:
  // Between an action and its amount in a random option.
  static constexpr std::string_view kAmountSeparator = "×";
  // The draws a random choice makes at most to find its three different lines.
  static constexpr int kChoiceDraws = 12;
  static constexpr std::string_view kWonLine = "此战告捷，声名远扬。";
  // After a won city battle, with the city's new level as shown (stored + 1).
  static constexpr std::string_view kLevelUpFormat = "此城声望提升，如今是{0}级。";
  static constexpr std::string_view kLostLine = "胜败乃兵家常事，来日再战。";
  // A city's opening once the visit is under way.
  static constexpr std::string_view kRevisitLine = "你在城中又转了一圈。";
  // Before a city key in its option texts: an option of a kind of enemy is its ambush.
  static constexpr std::string_view kOptionPrefix = "遭遇";
  // The city actions besides the ambushes.
  static constexpr std::string_view kActionFind = "四处打探";
  static constexpr std::string_view kActionSearchA = "上山采药";
  static constexpr std::string_view kActionSearchB = "入林伐木";
  static constexpr std::string_view kActionFindC = "逛逛集市";
  static constexpr std::string_view kActionFindD = "街头闲逛";
  static constexpr std::string_view kActionChallenge = "挑战城池";
  static constexpr std::string_view kActionCarriage = "乘坐马车";
  // The ambush the city scenes name as a shared action of their own pools.
  static constexpr std::string_view kActionWaterAmbush = "遭遇水匪";
  static constexpr std::string_view kFindLine = "你在城中四处打探消息。";
  // The find: the item and the count.
  static constexpr std::string_view kFindFormat = "找到了{0}×{1}。";
  static constexpr std::string_view kEmptyFindLine = "找了半天，一无所获。";
  static constexpr std::string_view kAmbushEscape = "设法脱身";
  static constexpr std::string_view kAmbushFight = "迎战";
  static constexpr std::string_view kAmbushCaughtLine = "没能甩掉他们，只好一战！";
  static constexpr std::string_view kAmbushEscapedLine = "你悄悄溜走了。";
  static constexpr std::string_view kChallengeLine = "城中高手云集，要向他们挑战吗？";
  static constexpr std::string_view kChallengeNo = "改日再来";
  static constexpr std::string_view kChallengeYes = "挑战";
  static constexpr std::string_view kChallengeRefusedLine = "还是先回去准备一番吧。";
  // The task row a find with progress counts towards.
  // Between the parts and inside the lists of a city's description.
  static constexpr std::string_view kPartSeparator = "|";
  static constexpr std::string_view kListSeparator = "、";
  static constexpr std::string_view kTitleLevel = " · ";
  static constexpr std::string_view kTitleLevelTail = "级";

  // The fixed key the event was made for (PlotTrigger).
  std::string key;
  engine::Ref<GameCtl> gameCtl;
  engine::Ref<DialogBox> chapterView;
  // Weak: a parent may own its child (a travel task its wrapped event), and the queue is
  // shared on its own.
  std::weak_ptr<PlotEvent> parent;
  // One pool of option lines per stage.
  std::vector<std::vector<std::string>> linePools;
  // Set by a city battle, read and reset by FinishEvent.
  BtlTypeTY battleMark = BtlTypeTY::None;
  // The city the event runs at and its record, or none.
  engine::Ref<CityItem> city;
  std::shared_ptr<CtyInfo> cityInfo;
  // The hero's bag when the event was made; plot rewards go there.
  std::shared_ptr<Bag> playerBag;
  // The city's option keys, its three option tiers and its items by category.
  std::vector<std::string> cityOptionKeys;
  std::vector<std::vector<std::string>> cityOptionTiers;
  std::map<std::string, std::vector<std::string>> cityItemTable;
  // Read by the travel task.
  int stageThreshold = 2;
  // A moment in milliseconds (Utils::NowMillis) an event may keep for a timed offer.
  double timeMark = 0;

 protected:
  std::string extraPoolLine;
  bool (*extraLineTest)(int draw) = nullptr;
  std::shared_ptr<StepQueue> stepQueue;
  std::optional<StepQueue::iterator> cursor;
};

}  // namespace game
