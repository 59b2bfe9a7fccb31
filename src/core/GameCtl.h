#pragma once

// The main controller of a run (the main mode): the one listener of MsgCenter, the
// holder of the run's player record, and the keeper of time, the top bar, the main
// screen's buttons and the saving routine.
//
// Creation (Awake): single instance, time scale from the stored speed index (the
// settings screen's), frame rate, music, the Android bridge. InitGame sets a run up from SaveFile's record; the
// login screen (LoginPanel) calls it once the login has ended.
//
// Split by responsibility: creation and set-up in GameCtl.cpp, message handling and the
// defence waves in GameCtlMessages.cpp, time, screens and saving in GameCtlTime.cpp.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CtlBase.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class PlayerData;
class UnitData;
class Bag;
class CostPayer;
class TipLayout;
class TaskLayout;
class HdslLayout;
class BagPanel;
class BtlCtl;
class CityItem;
class CityMapPanel;
class CtyInfo;
class DialogBox;
class MoreSelectDlg;
class SelectDialog;
class PlaceTravelTask;
class PanelBase;
class SettingsPanel;
class StoryManager;
class TimePassPanel;
class TimeProgressPanel2;
class TitledPanel;
class TreasureProfilePanel;
class UnitInfoView;
class FeatRewardPanel;
class RandomChallengePanel;
class RankTabsPanel;
class XlLayout;
class ZxLayout;
class JlListPanel;
class RankPanel;
class PointsExchangePanel;
class PointsExchangePanel2;
class ShopLayout;
class BaoweiWave;
class Team;

class GameCtl : public CtlBase {
 public:
  // ---- Settings-store keys (stored data depends on them) ----
  // The one-time hint flag; also the name of the hint panel's child that it shows.
  static constexpr std::string_view kHintFlagKey = "hint_baoxiang";
  // Settings that may replace the built-in account id and authorization value. Secrets:
  // never log them. The id must not change once saves exist (records compare it).
  static constexpr std::string_view kUsSetting = "ctl_us";
  static constexpr std::string_view kTkSetting = "ctl_tk";

  // ---- Fixed ids and names ----
  static constexpr std::string_view kSfxChildName = "SfxPlayer";
  // Item-table ids, defined with the controller (game/GameCtl.cpp) where the item table is known.
  static const std::string_view kStartItemId;
  // The daily gift: two tokens the exchange takes.
  static const std::string_view kGiftItemA;
  static const std::string_view kGiftItemB;
  static constexpr int kGiftAmount = 5;
  // Paid to send a defence wave away.
  static const std::string_view kWavePayItem;
  // The sect whose waves join only from round 3 and never ask.
  static constexpr std::string_view kSpecialWaveSect = "魔教";
  // The first child of the hint panel (hidden with it by btnBaoXiang).
  static constexpr std::string_view kHintChildA = "hint_main";
  static constexpr std::string_view kLoadingTextName = "Text";

  // The one live controller, set as it joins its object; reads null once that object is gone.
  static inline engine::Ref<GameCtl> instance;

  GameCtl();
  ~GameCtl() override;
  void OnAttached() override;
  GameCtl(const GameCtl&) = delete;
  GameCtl& operator=(const GameCtl&) = delete;

  // ---- The run ----
  std::shared_ptr<PlayerData> playerData;
  // Come with the scene (settings with built-in defaults). `us` is the account id that
  // owns a record; `tk` the authorization value of the online panels.
  std::string us;
  std::string tk;
  std::string ifo;
  bool running = false;
  int64_t lastTickTime = 0;
  float tickAccum = 0.0f;
  bool needUpdateZhanli = true;
  bool isPauseTime = false;
  int saveIndex = 0;
  engine::Random globaRandom;
  engine::Random gmfRandom;
  std::shared_ptr<StoryManager> storyManager;

  // ---- Scene references; null until the scene provides them ----
  engine::Ref<TipLayout> tipLayout;
  // The task log and the bag screen.
  engine::Ref<TaskLayout> taskLayout;
  engine::Ref<BagPanel> npLayout;
  engine::Ref<HdslLayout> hdslLayout;
  // The time-passing panel, the journey panel and a plain titled screen.
  engine::Ref<TimePassPanel> sdtLayout;
  engine::Ref<TimeProgressPanel2> timeLayout;
  engine::Ref<TitledPanel> pqLayout;
  engine::Ref<BtlCtl> btlCtl;
  // A battle is on screen (its object active): many screens and rules wait for its end.
  bool BattleRunning() const { return BattleRunning(btlCtl.Get()); }
  static bool BattleRunning(const BtlCtl* battle);
  engine::Ref<CityMapPanel> bigMap;
  engine::Ref<DialogBox> chapterView;
  engine::Ref<MoreSelectDlg> sltLayout;
  // The equipment info: a piece's affixes, with a forge and a close button.
  engine::Ref<SelectDialog> equipLayout;
  engine::Ref<engine::AudioSource> mBgAs;
  engine::Ref<PanelBase> cjgLayout;
  engine::Ref<RankPanel> ktmLayout;
  // The threatened city while its flag is shown, or none.
  std::shared_ptr<CtyInfo> ktmCtyInfo;
  engine::Ref<PanelBase> skillLayout;
  engine::Ref<PanelBase> songLayout;
  // The holdings screen (a ZsLayout; reached through its messages only) and the JL list.
  engine::Ref<PanelBase> zsLayout;
  engine::Ref<JlListPanel> jlLayout;
  engine::Ref<PanelBase> cmLayout;
  engine::Ref<PanelBase> dwxxLayout;
  // The compact view of any unit the player inspects.
  engine::Ref<UnitInfoView> dwxx2Layout;
  engine::Ref<TreasureProfilePanel> jqLayout;
  engine::Ref<FeatRewardPanel> jpLayout;
  engine::Ref<PointsExchangePanel> exchangeLayout;
  engine::Ref<PointsExchangePanel2> exchangeLayout2;
  // The shop of the map's shop nodes and of the plot merchants.
  engine::Ref<ShopLayout> shopLayout;
  engine::Ref<RankTabsPanel> hdLayout;
  // The floor challenge.
  engine::Ref<RandomChallengePanel> mjLayout;
  // The training screen.
  engine::Ref<XlLayout> xlLayout;
  // The selection list (a count of picks shared over items).
  engine::Ref<ZxLayout> zxLayout;
  engine::Ref<SettingsPanel> editLayout;
  engine::Ref<engine::Text> textDay, textSW, textYL, textMC, textYC, textSED;
  engine::Ref<engine::Button> btnBaoXiang, btnMapTip, btnJP, btnHS, btnMap, btnSet, btnHD, btnSuicong, btnMHJT, btnHF,
      btnMore;
  engine::Ref<engine::Object> jcTr, mapTipObj, jiazaiObj;
  // The looping pulse of the restore button while the hero's health is below half.
  engine::Tween hpPulse;

  // ---- Creation and set-up (GameCtl.cpp) ----
  void Awake() override;
  void InitGame();
  // The target of the controller's listener.
  void DispatchMessage(MsgCenter::Type type, const std::any& payload);
  // The two generators' seeds from the record (computing its seed base when 0).
  static void SeedValues(PlayerData& data, uint64_t& globaSeed, uint64_t& gmfSeed);
  // globaRandom anew from the record's seed, as at set-up (assaults and rescues re-roll
  // it before they draw their defenders).
  void RollDailyEvent();

  // ---- Messages (GameCtlMessages.cpp) ----
  void OnCtlMessage(MsgCenter::Type type, const std::any& payload) override;
  void OnWaveArrived(const std::shared_ptr<BaoweiWave>& wave);
  void OnWaveChoice(int choice);
  void JoinWaveBattle(const std::shared_ptr<BaoweiWave>& wave);
  // A trial stage's battle at the city the player stands in: the hero's side against the
  // stage's team; its end posts TTT_Finish (BtlCtl::EndBattle).
  void StartTrialStage(const std::shared_ptr<Team>& team);
  // The wave the open dialog asks about, and its cost.
  std::shared_ptr<BaoweiWave> offeredWave;
  int offeredCost = 0;

  // ---- Time, screens and saving (GameCtlTime.cpp) ----
  void FixedUpdate() override;
  void NextDay(bool fromTimePanel);
  static std::string DayText(int day);
  void RefreshDayText();
  void RefreshStatusTexts();
  void RefreshHpButton();
  void GiveDailyGift();
  void OfferRestore();
  void RequestSave();
  void OnChapterBack();
  void ShowLoading(bool show, const std::string& text);
  // btnJP: the click sound, then the feat screen.
  void OpenFeatRewards();
  void HideJcPanel();
  // What the records ask of the screens: they call these, the controller refreshes.
  void MarkTaskLogStale();
  void RefreshBagOtherTab();
  // Shows the compact view of a unit (battle units, map characters, challenges).
  void ShowUnitView(const std::shared_ptr<UnitData>& unit, bool showPack);
  // Redraws the map's cities, unless a battle is on screen.
  void RefreshMapCities();
  // The city record of the map's city of that name, or null; and the map's hiding.
  std::shared_ptr<CtyInfo> FindMapCityInfo(const std::string& name) const;
  // The label of the city where the player stands; empty without a map or city.
  std::string CurrentCityName() const;
  // The map's cities in its list order: each node's label and record.
  std::vector<std::pair<std::string, std::shared_ptr<CtyInfo>>> MapCityRecords() const;
  void HideBigMap();
  // Gives a travel task the ring of the map's cities (none without a map).
  void AttachTravelRing(PlaceTravelTask& task) const;
  void HideTravelPanel();
  // The time-passing panel runs `steps` steps, then `finish`; without the panel `finish` runs now.
  void OpenTimePass(int steps, std::function<void()> finish);
  // The journey to `to` on the journey panel (the map hidden), then `arrival`; without the panel
  // `arrival` runs now.
  void StartJourney(CityItem* to, std::function<void()> arrival);
  // Shows the hero's portrait on `image` once (portraitSet keeps later openings from it).
  void LoadHeroPortrait(engine::Image* image, bool& portraitSet) const;
  static std::string FormatAge(int months);
  // The game server's session reports waiting mail (none without a session).
  static bool MailWaiting();
  // The name the screens show for the hero; none without a hero.
  std::optional<std::string> HeroShownName() const;
  // The payer of the quantity dialog: the player record with the hero's bag; none without a
  // record (game/CostPayers.cpp).
  std::unique_ptr<CostPayer> MakeCostPayer() const;
  // The main screen's red dots: a reached rank whose rewards are not all claimed
  // (RedPointCtl::RankRewardDue), and the record's task mark; both false without a record.
  bool RankRewardDue() const;
  bool TaskMarked() const;
  // The player record's hero, or null.
  std::shared_ptr<UnitData> GetPlayerUnit() const;
  std::shared_ptr<Bag> GetHeroBag() const;
  // Binds the main screen's buttons to their handlers (once).
  void BindButtons();

  // ---- What the battle asks of the main screens (GameCtlScreens.cpp) ----
  // The training screen starts its session (a battle's end opens it).
  void StartTrainingScreen();
  // The duel board's score; 0 without the board.
  int CumulativeRankScore() const;
  // Shows the leaderboards and refreshes the duel board.
  void ShowRankPanels();
  // Whether the arena's champion screen is there to take a challenge's result.
  bool HasArenaChampionPanel() const;
  // Hands an arena challenge's result to the champion screen, which calls end when done.
  void FinishArenaChallenge(int tier, int64_t score, std::function<void()> end);
  // The floor challenge shows its next floor.
  void ShowNextChallengeFloor();

 private:
  void OnStoryEnd();
  engine::Routine SaveRoutine();
  engine::Routine HintRoutine();
  bool buttonsBound_ = false;
};

}  // namespace game
