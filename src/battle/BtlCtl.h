#pragma once

// The battle controller: one object of the game scene, the main controller's btlCtl. It
// holds the battle in progress: its description, the place and its map points, the sides
// and their units, the turn state and the scenario handler of the battle's kind. It is
// inactive while the world map is shown and active during a battle.
//
// A battle starts with Action_StartBattle carrying a BtlInfo (StartBattle): the place's map
// is found (or a fallback place), its points collected and reset, the task items scattered,
// the handler of the kind made, the sides formed, and round 1 declared with the battle
// paused until the handlers' take-over tests let it run. Set-up and messages live in
// BtlCtlSetup.cpp; the sides' helpers, point searches and the end in BtlCtl.cpp.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CtlBase.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Object;
class Random;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

class BtlGroup;
class BtlInfo;
class BtlMapPoint;
class BtlNpc;
class BtlStoryTask;
class BtlUIHandle;
class BtlUnit;
class UnitData;
class CgHandler;
class GameCtl;
class CmpHandler;
class CtyInfo;
class HdHandler;
class ItemData;
class JdHandler;
class MpEftItem;
class MpHandler;

class BtlCtl : public CtlBase {
 public:
  // ---- Fixed texts ----
  // Under each place: its points, its unit layer and its NPC layer.
  static constexpr std::string_view kPointsChild = "points";
  static constexpr std::string_view kUnitLayerChild = "renTr";
  static constexpr std::string_view kNpcLayerChild = "npcTr";
  // The posts of the persons under the NPC layer, and a person's name label.
  static constexpr std::string_view kNpcAnchorPrefix = "npcAnchor";
  // The maps of a walled city, a town and any other city, where the place's people stand
  // about (not the mountains, camps, wilds or the tower).
  static constexpr std::array<std::string_view, 3> kTownMaps = {"map_city", "镇", "map_default"};
  static constexpr std::string_view kNpcNameChild = "textName";
  // A place without a map of its own: the first matching test names the place used.
  static constexpr std::string_view kWalledCityPlace = "map_city";
  struct FallbackRow {
    bool endsWith;  // else: contains
    std::string_view text;
    std::string_view place;
  };
  static constexpr std::array<FallbackRow, 8> kFallbackPlaces = {{
      {true, "城", kWalledCityPlace},
      {true, "镇", "镇"},  // the text itself names the place
      {false, "山", "map_mountain"},
      {false, "寨", "map_camp"},
      {false, "堡", "map_camp"},
      {false, "谷", "map_wild"},
      {false, "林", "map_wild"},
      {false, "岛", "map_wild"},
  }};
  static constexpr std::string_view kDefaultPlace = "map_default";
  // The training building's marker child, its text child, and the text that marks it.
  static constexpr std::string_view kTsMarkerChild = "marker";
  static constexpr std::string_view kTsMarkerText = "Text";
  static constexpr std::string_view kTsMarkerLabel = "练功房";
  // The point FindNamedPoint looks for, and the prefix of FindScenery.
  static constexpr std::string_view kNamedPoint = "fixedPoint";
  static constexpr std::string_view kSceneryPrefix = "scenery";
  static constexpr std::string_view kFirstRoundText = "第1回合";
  static constexpr std::string_view kStartMessage = "战斗开始";
  // Floated after a skill name, or alone, when the hero's skill or level rises.
  static constexpr const char* kLevelUpSuffix = "等级提升";
  static constexpr float kLevelUpSize = 1.2f;
  static constexpr std::string_view kHomeTaskTip = "掌门有新的任务交给你，是否前往领取？";
  // The stored automatic-battle flag (1: the hero fights by itself from its first turn).
  static constexpr std::string_view kAutoBattleKey = "btl_auto";
  // The blocker's caption while others act (the automatic-play text stands in for it then).
  static constexpr std::string_view kBaffleWaitName = "textWait";
  static constexpr std::string_view kBaffleWaitText = "他人行动中，请稍候";
  static constexpr std::string_view kBaffleHoldText = "驻守中，点击可离开";
  // The object template of an item button of the operation panel's item row.
  static constexpr std::string_view kItemButtonTemplate = "btlItemButton";
  static constexpr int kGroupTagCount = 30;
  static constexpr float kStepInterval = 0.5f;
  // The round text around its number.
  static constexpr const char* kRoundPrefix = "第";
  static constexpr const char* kRoundSuffix = "回合";
  // From this round on every turn end sets the time scale.
  static constexpr int kAutoRound = 20;
  static constexpr float kAutoTimeScale = 1.6f;
  static constexpr int kDeployTries = 3;
  static constexpr float kEndDelay = 1.0f;
  // The notes and messages of a kill: experience (%d the amount, then the note), an animal's
  // hide, a drop into the bag and a drop taken by the tasks (%s the item, %d the count).
  static constexpr const char* kKillNote = "";
  static constexpr const char* kAnimalNote = "，兽皮+";
  // Utils::FormatPlaces formats: {0} the experience or item, then the count and the note.
  static constexpr const char* kExpFormat = "获得经验{0}{1}";
  static constexpr const char* kDropFormat = "获得{0}×{1}";
  static constexpr const char* kTaskDropFormat = "任务物品{0}×{1}{2}";
  static constexpr float kKillMessageSeconds = 1.5f;
  // A drop text of several entries holds this marker and joins them with '|'.
  static constexpr std::string_view kDropMarker = "|";
  static constexpr std::string_view kDropCountSign = "×";
  // The place taken: the tip after its name, and the saved task whose tip follows.
  static constexpr std::string_view kOccupiedSuffix = "已被我方占领";
  static constexpr std::string_view kOccupyTaskId = "task_occupy";
  // The defeat tip: its format and the styled text.
  static constexpr std::string_view kDefeatFormat = "你被{0}了";
  // A won defence: the attackers are gone.
  static constexpr std::string_view kWaveRepelledTip = "来犯之敌已被击退，山门无恙！";
  static constexpr std::string_view kDefeatText = "击败";
  // The child of the map emptied at the end of a battle.
  static constexpr std::string_view kMapEffectsChild = "effects";

  // How a call of EndBattle reports to the running plot event.
  enum class EndReport { ByHero, Defeat, None };

  // Shared switch of battle animation (moving views, hit pictures). Off: every step of an
  // attack happens at once.
  static inline bool animationOn = true;

  BtlCtl();
  ~BtlCtl() override;

  // ---- The side without a main record (the second mode) ----
  // With no main controller the player's side is these records: the first stands for the
  // hero key, the others answer their ids (each once). Empty in the main mode.
  std::vector<std::shared_ptr<UnitData>> sideRecords;
  // Told the outcome at each end (won, lost, or none for a left battle).
  std::function<void(std::optional<bool>)> onBattleEnd;
  // The record of the hand-played unit: the main hero, else the first side record.
  std::shared_ptr<UnitData> PlayerRecord() const;
  // A unit fielded in a floor of the floor challenge: the hero takes the floor's buff, an
  // enemy the floor's stat block.
  void TakeFloorEffects(BtlUnit& unit);
  // The side record of this id not handed out yet in this battle, or null.
  std::shared_ptr<UnitData> TakeSideRecord(const std::string& key);

  // ---- Description and place ----
  // The battle's description; null before the first battle.
  std::shared_ptr<BtlInfo> mInfo;
  std::shared_ptr<CtyInfo> ctyInfo;
  // The root of the battle maps: one child per place, named after it.
  engine::Ref<engine::Object> map;
  engine::Ref<engine::Object> placeTr;
  engine::Ref<engine::Object> renTr;
  engine::Ref<engine::Object> npcTr;
  std::vector<engine::Ref<BtlMapPoint>> scenerys;
  // The NPCs on the battle map (BtlNpc::Remove takes one off).
  std::vector<engine::Ref<BtlNpc>> npcs;
  engine::Ref<BtlNpc> holderNpc;
  int syResCount = 0;
  // Odds in percent that the occupants notice the player; +2 per move onto a point.
  int foundObbs = 0;
  std::vector<engine::Ref<BtlMapPoint>> plcShowRes;
  std::vector<engine::Ref<BtlMapPoint>> plcDiscovers;

  // ---- Sides, units and turn state ----
  // Index 0 the place's occupants, index 1 the player's side, then the other groups.
  std::vector<std::shared_ptr<BtlGroup>> allGroup;
  std::shared_ptr<BtlGroup> orgGroup;
  std::shared_ptr<BtlGroup> playerGpTmp;
  // Every unit of the battle, dead ones included, in the order they entered.
  std::vector<engine::Ref<BtlUnit>> allUnits;
  // Units still playing their entrance.
  std::vector<engine::Ref<BtlUnit>> preUnits;
  engine::Ref<BtlUnit> mHero;
  engine::Ref<BtlUnit> mCurrUnit;
  std::shared_ptr<ItemData> mCurrItems;
  // The current round, from 1.
  int round = 1;
  bool mIsPause = false;
  bool mIsNewRound = false;
  float stepInterval = kStepInterval;
  float stepCountdown = 0.0f;
  float velocity = 0.0f;
  std::vector<std::string> groupTagPool;
  std::vector<engine::Ref<BtlMapPoint>> freePointScratch;

  // ---- Scenario handlers: at most one of each, none outside a battle ----
  std::shared_ptr<CmpHandler> cmpHandler;
  std::shared_ptr<MpHandler> mpHandler;
  std::shared_ptr<JdHandler> jdHandler;
  std::shared_ptr<CgHandler> cgHandler;
  std::shared_ptr<HdHandler> hdHandle;
  // The player's sect is besieged: the panel refuses leaving.
  bool isBeBaowei = false;

  // The battle's sect-effect record; null when the battle has none.
  std::shared_ptr<MpEftItem> mpEftItem;
  // Skill ids noted by the attack behaviours.
  std::vector<std::string> ktmZS;

  // ---- Collaborators, set by the main controller's set-up ----
  std::shared_ptr<BtlUIHandle> btlUIHandle;
  std::shared_ptr<BtlStoryTask> btlStoryTask;

  // ---- Screen references, set in the scene ----
  engine::Ref<engine::Object> groupL, groupR;
  engine::Ref<engine::Text> textRound, textPlace, msgText;
  engine::Ref<engine::Object> msgTipTr;
  engine::Ref<engine::Object> layoutItemsTr;
  std::vector<engine::Ref<engine::Text>> skTexts;
  engine::Ref<engine::Scrollbar> scrolH, scrolV;
  engine::Ref<engine::Button> btnTouXiang;
  engine::Ref<engine::Object> detailTr;
  // The layer of the units' floating texts.
  engine::Ref<engine::Object> singleJumpLayout;
  // The operation panel's widgets: the automatic-play text, the message tip's text, the
  // ranked battle's line; the input blocker (with its own button), the detail panel, the
  // terrain panel, the task dot and the map content the scroll bars move; its buttons.
  engine::Ref<engine::Text> textAuto, tipText, msgTextZl;
  engine::Ref<engine::Object> baffleObj, btlDetailObj, layoutDixing, taskRedPoint, contentTr;
  engine::Ref<engine::Button> btnDetail, btnBtlDetail, btnZhushe, btnPack, btnTask, btnPerson, btnLeave, btnAuto,
      btnRest, btnMove, btnDXZY;
  // Leaves the battle for the hero's own sect; shown only where that home is elsewhere on the map.
  engine::Ref<engine::Button> btnHome;

  // ---- Creation ----
  // velocity from the two anchors.
  void Awake() override;
  // The step timer (BtlCtlLoop.cpp).
  void Update() override;
  // Hides the message tip.
  void OnDisable() override;

  // ---- Set-up and messages (BtlCtlSetup.cpp) ----
  void OnCtlMessage(MsgCenter::Type type, const std::any& payload) override;
  // Sets a battle up from its description (an empty description when null).
  void StartBattle(std::shared_ptr<BtlInfo> info);
  // A defence wave's attackers join the running battle as a side of their own (the list
  // of Battle_GRBeAtk: the special sect's name first when it is that sect, then unit keys).
  void JoinWaveSide(const std::vector<std::string>& keys);
  // The place object of a place name: the map's own child, else the fallback.
  engine::Object* FindPlaceObject(const std::string& placeName) const;
  // The fallback place's name for a place name.
  static std::string_view FallbackPlaceName(std::string_view placeName);
  // A random unused side tag.
  std::string TakeGroupTag();
  void ScatterTaskItems();
  // An ordinary city's stock of resources becomes the battle's spread items (contests and
  // the floor challenge bring their own); they are dealt onto the points, a share each at
  // most, and the points holding some may be revealed.
  void FillPlaceResources(BtlInfo& info);
  void DealResources(const BtlInfo& info);
  // At a unit's turn start: up to four tries to show a marker, until more than three show.
  void RevealResources();
  // The resources' draws: the battle description's own generator, so the battle's shared
  // source draws as before.
  engine::Random& ResourceRandom();
  void OfferHomeTaskDialog();
  // The persons at home in a sect's place stand at the map's posts (its NPC anchors).
  void PlaceNpcs();
  // A town's people at the posts of its map (ordinary fights outside the story).
  void PlaceTownsfolk();
  BtlNpc* MakeNpcAt(engine::Object* layer, engine::Object* anchor, const std::string& id);
  // Unpauses now and once more after half a second; nothing while not paused.
  void Resume();
  void SetPause(bool pause) { mIsPause = pause; }
  void NotifyUnitFielded(BtlUnit* unit);
  void RebuildItemButtons();
  // The description lets the hero use items (no item buttons otherwise).
  bool ItemsAllowed() const;
  // Ends the battle without an outcome and travels to the player's sect.
  void AbandonBattle();
  // The hero's sect when its home is a city of the map other than this battle's place, else
  // empty: where the home control leads.
  std::string HomeElsewhere() const;
  // An infiltration goes on inside: this battle ends without an outcome and the home is
  // entered (JinRu), its people at their posts.
  void GoOnInside();

  // ---- The loop (BtlCtlLoop.cpp) ----
  // The pick or the round's close, then the turn, unless paused.
  void StepBattle();
  void PickNextUnitOrStartRound();
  // After a new round its deployment; then the fastest unit's turn.
  void BeginUnitTurn();
  // The fastest unit that has not acted this round (equally fast: the first fielded).
  BtlUnit* PickFastestUnit() const;
  void RunUnitTurn();
  // Round_End with the hero fielded: the turn's unit is let go, the dead swept, a dead hero
  // ends the battle; the next step follows at once before round 20, else by the timer.
  void EndCurrentTurn();
  // The hero first (once), then the round's units by a handler or the default rule.
  void DeployRoundUnits(bool heroOnly);
  void SweepGroups();
  // The current unit acts again after an action; a missing or fallen one (or a fallen
  // hero) ends the turn.
  void ContinueTurn();
  // After a duel: the player's side comes back when it left, and the hero is fielded again
  // when it is not standing on the field.
  void RestoreHeroSide();
  // The hero's unit on the player's side (the first unit when none holds the player unit).
  BtlUnit* FindPlayerUnit(const BtlGroup& side) const;
  // The hero's AI plays it.
  bool IsHeroAuto() const;

  // ---- The end (BtlCtl.cpp) ----
  // A unit fell: guards, experience, drops, task progress, the end test.
  void OnUnitKilled(BtlUnit* unit);
  // The hide an animal's kill gives at its power: 10 below 100, else a tenth.
  static int AnimalHide(int power) { return power < 100 ? 10 : power / 10; }
  // Every side but the player's is empty: the battle ends a second later.
  void CheckEnemiesGone();
  // A unit held the place's post to the end: the city passes to the player's sect.
  void OnPlaceOccupied();
  // What the map points and units ask of the screens: the panel's battle message, skill
  // texts, item buttons, item use and auto-play; the training screen.
  void ShowBattleMessage(const std::string& text, float seconds);
  void OpenTrainingScreen();
  // The map reads its current city again (a ranked battle's end).
  void RefreshMapCity();
  // The player's cumulative score on the rank panels, and showing them refreshed.
  int CumulativeScore() const;
  void ShowRankPanels();
  void RefreshPanelSkillTexts();
  void RefreshPanelItemButtons();
  void UsePanelItemOn(BtlUnit* unit);
  void StartHeroAutoBattle();
  void ScrollPanelToPoint(BtlMapPoint* point);

  // ---- Point searches, in the order of scenerys ----
  BtlMapPoint* FindEntryPoint() const;
  BtlMapPoint* FindTsBuildPoint() const;
  BtlMapPoint* FindNamedPoint() const;
  BtlMapPoint* FindFreeExitPoint() const;
  BtlMapPoint* FindScenery() const;
  // A random free point (exits only when allowed); none when no point is eligible.
  BtlMapPoint* PickRandomFreePoint(bool exitsAllowed);

  // Ends the battle once: the city record, the handlers' end hooks, the controller emptied
  // and made inactive, the player unit's HP, then one outcome for the running plot event
  // (won unless the hero fell; a defeat; or none, when the battle was left) and the way
  // back to the map.
  void EndBattle(EndReport report = EndReport::ByHero);
  // A won champion challenge: the fighting stops, the arena takes the tier's score (a tip
  // and the tier rewards, or the upload) and the battle ends; with no arena it just ends.
  void FinishArenaChallenge(int tier, int64_t score);
  bool IsBattleEnded() const { return battleEnded; }

  // ---- Helpers of the sides ----
  // A new side of the battle.
  BtlGroup* AddGroup(const std::string& name);
  // Enters a unit into the battle on a side.
  void AddUnit(BtlUnit* unit, BtlGroup* group);
  // The units with a record (active), in list order.
  std::vector<BtlUnit*> ActiveUnits() const;

  bool battleEnded = false;
  // The battle began with no one to fight (a visit among the place's persons): a duel or an
  // exam fought in it is over when its opponents fall, and the visit ends by leaving.
  bool visitOnly = false;
  // The delayed end is under way.
  bool endPending = false;
  // Sides that emptied and left allGroup, kept until the end: their units still name them.
  std::vector<std::shared_ptr<BtlGroup>> retiredGroups;
  // Tags handed out past the pool (a description with too many groups).
  int extraTags = 0;
  // The side records already fielded in this battle.
  std::vector<std::shared_ptr<UnitData>> sideRecordsTaken;

 private:
  engine::Routine UnpauseLater();
  engine::Routine EndAfterDelay();
  GameCtl* MainCtl() const;
  // The kill's rewards for the hero (OnUnitKilled step 8).
  void GiveKillRewards(BtlUnit& unit);
  // The hero plays itself again when its switch is on: the run record's for the second
  // mode's side (runSide), the settings' otherwise.
  engine::Routine RestoreAutoBattle(bool runSide);
  void MakeHandler(BtlInfo& info);
  void FormSides(BtlInfo& info);
  bool RunTakeOverTests(BtlInfo& info);
  void OnHomeTaskConfirmed();
};

}  // namespace game
