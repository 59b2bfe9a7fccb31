#pragma once

// The controller of the second mode's scene. Its state lives in the run record (RunState)
// and the run's Team; it sets the scene up, routes every message to the mode's screens,
// keeps the mode's two clocks (from a web time service) and answers the main screen's
// buttons.
//
//   scene builder: auto* ctl = root->AddComponent<GameCtl2>();  ctl->bigMap = map; ...
//   Awake runs the set-up once the builder's fields are in place; Start restarts the
//   reward screen's cooldown.
//
// The web time address is a setting (kTimeUrlKey) with kDefaultTimeUrl as default. A reply
// that is missing, malformed or out of range leaves both clocks as they were.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreKeys.h"
#include "core/CtlBase.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
struct HttpResponse;
class Button;
class Image;
class Object;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

class AdRewardPanel;
class BtlCtl;
class BtlInfo;
class CostPayer;
class CityMapPanel;
class DialogBox;
class HdslLayout;
class MapPlaceItem;
class PanelBase;
class StoryManager;
class Team;
class TipLayout;
class UnitData;

class GameCtl2 : public CtlBase {
 public:
  ENGINE_CLONEABLE(GameCtl2)

  // Screens whose size gets the top inset (width x height in pixels).
  struct ScreenSize {
    int width, height;
  };
  static constexpr ScreenSize kNotchedScreens[] = {{1125, 2436}, {828, 1792}, {1242, 2688}};
  static constexpr float kTopInset = 44.0f;

  // ---- Fixed texts ----
  static constexpr std::string_view kTimeUrlKey = "time_service_url";
  static constexpr std::string_view kDefaultTimeUrl =
      "http://api.m.taobao.com/rest/api3.do?api=mtop.common.getTimestamp";
  static constexpr std::string_view kTimeReplyKey1 = "data";
  static constexpr std::string_view kTimeReplyKey2 = "t";
  static constexpr size_t kTimeReplyDepth = 8;
  // Replies outside these Unix seconds are not taken (the year 2000 to the year 3000).
  static constexpr int64_t kMinWebSeconds = 946684800;
  static constexpr int64_t kMaxWebSeconds = 32503680000;
  // The child of this object that carries the sound player.
  static constexpr std::string_view kSoundPlayerName = "SoundPlayer";
  // The child of the big map's object that holds the place items.
  static constexpr std::string_view kMapContentName = "content";
  static constexpr std::string_view kStoryBusyTip = "剧情进行中";
  static constexpr std::string_view kStoryHereFormat = "{0}的剧情已经开始，快去看看吧";
  static constexpr std::string_view kStoryGoFormat = "下一段剧情在{0}";
  static constexpr std::string_view kStoryEndText = CoreKeys::kStoryEndText;
  static constexpr std::string_view kSceneBusyTip = "当前场景中无法操作";
  static constexpr std::string_view kTrialRunningTip = "试炼进行中，无法操作";
  static constexpr std::string_view kRestartText1 = "重新开始将清除本模式的全部进度，确定吗？";
  static constexpr std::string_view kRestartText2 = "清除后无法恢复，真的要重新开始吗？";
  static constexpr std::string_view kRestartYes = "重新开始";
  static constexpr std::string_view kRestartNo = "再想想";
  // The labels of the top bar's values.
  static constexpr std::string_view kGoldLabel = "银两 ";
  static constexpr std::string_view kFoodLabel = "粮食 ";
  static constexpr std::string_view kScoreLabel = "声望 ";
  static constexpr std::string_view kSedLabel = "士气 ";
  static constexpr std::string_view kZhouMuLabel = "周目 ";
  static constexpr std::string_view kBaoShiLabel = "宝石 ";
  // The instanced battles: three outlaws of this pool, or one for a single fight, at the
  // level of the lead.
  static constexpr std::string_view kFubenEnemyPool[] = {"tpl_山贼_dizi", "tpl_流寇_dizi", "tpl_水匪_dizi",
                                                         "tpl_马贼_dizi"};
  static constexpr int kFubenEnemies = 3;
  static constexpr int kSingleEnemies = 1;
  static constexpr std::string_view kBattleWonTip = "战斗胜利";
  static constexpr std::string_view kBattleLostTip = "战斗失利，队伍败退";
  static constexpr std::string_view kBattleBusyTip = "战斗进行中";
  // The event screen's notice while the web time is missing: the timed rewards wait for it.
  static constexpr std::string_view kNoWebTimeNotice = "未能取得网络时间，限时奖励暂停计时";
  // A won battle offers one of three rewards, by the number of enemies beaten.
  static constexpr std::string_view kAwardText = "战斗胜利，选择一项奖励";
  static constexpr int kAwardGoldPerEnemy = 100;
  static constexpr int kAwardFoodPerEnemy = 50;

  GameCtl2() = default;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;

  void OnCtlMessage(MsgCenter::Type type, const std::any& payload) override;

  const std::vector<engine::Ref<MapPlaceItem>>& GetPlaces() const { return places; }
  std::shared_ptr<Team> GetTeam() const { return team; }
  // The payer of the quantity dialog: the run team and its bag; none without a team
  // (game/CostPayers.cpp).
  std::unique_ptr<CostPayer> MakeCostPayer() const;
  // The place item under the big map's content whose object has this name, or null.
  MapPlaceItem* FindMapPlace(std::string_view name) const;
  // The shortest way around the ring of places from the run team's place to position a.
  int RingDistance(int a) const;
  // Whether the big map was opened for travel; otherwise it is only viewed.
  bool IsMapOpenForTravel() const;
  void FetchWebTime();
  // The Unix seconds of a time service reply, or none when it is not a well-formed reply
  // of a time in range.
  static std::optional<int64_t> ParseWebTime(const std::string& body);

  // ---- Buttons ----
  void OnStoryClick();
  void OnEquipClick();
  void OnPackClick();
  void OnTeamClick();
  void OnMapClick();
  void OnRewardClick();
  void OnRestartClick();
  void onXiuxing();
  void OnExitClick();
  void OnZhouMuClick();
  // The mode's other screens, each by its message: forge, records, black market, the sect's
  // members, food healing; and the event countdown.
  void OnForgeClick();
  void OnRecordsClick();
  void OnBlackMarketClick();
  void OnMembersClick();
  void OnRecoveryClick();
  void OnEventClick();
  // The instanced battle (副本) against three of the opponent pool, and a single fight
  // against one: each opens the deploy panel for its battle.
  void OnFubenClick();
  void OnSingleClick();
  // The deploy panel's start: a battle against an enemy team (or a ready description) with
  // the deployed members as the player's side; nothing without a member deployed.
  void StartTeamBattle(const std::any& payload);
  // The description of a battle of the deployed members against the enemy team at the run
  // team's place; null when no member is deployed. single: only the first deployed fights.
  std::shared_ptr<BtlInfo> MakeTeamBattle(const Team& enemies, bool single);
  // The deployed members, in team order (at most three; single: the first), made ready.
  void CollectFighters(bool single);
  void OnBattleEnd(std::optional<bool> won);
  // The reward entries of a won battle against this many enemies: silver, food, points.
  static std::vector<std::string> BattleAwards(int enemies);
  void OfferBattleAwards(int enemies);
  // Back to the main mode: the run's values are written, then the main scene starts from
  // its login.
  void OnMainModeClick();
  // The book pack redraws the book it handed on (a call into the screen, kept with the controller).
  void RefreshPackBookRow() const;
  // A new run's first member (CoreKeys::kRunLeaderId), made by the person factory; the run
  // record asks for it when it starts a team.
  static std::shared_ptr<UnitData> MakeRunLeader();

  // ---- Scene references ----
  engine::Ref<engine::Text> textGold, textFood, textTime, textScore, textSED, textZM, textBaoShi, textVersion;
  engine::Ref<PanelBase> shopLayout, heiShiLayout, packLayout, recoveryLayout, battleSelectLayout, unitInfoLayout,
      otherUnitInfoLayout, menPaiKeyLayout, xmLayout, skillLayout, learnLayout, cjgLayout, gcLayout, wtLayout,
      eventLayout, smallMap, awardLayout, editLayout, duanZaoLayout;
  // The shared quantity dialog: a behaviour of its own, not a panel.
  engine::Ref<HdslLayout> hdslLayout;
  engine::Ref<AdRewardPanel> rewardLayout;
  engine::Ref<TipLayout> tipLayout;
  engine::Ref<DialogBox> chapterView;
  engine::Ref<CityMapPanel> bigMap;
  // The battle screen of this scene; its player's side is the deployed members.
  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<engine::Button> btnExit, btnStory, btnTeam, btnFuben, btnZhouMu;
  // Time toward the event countdown's next refresh.
  float eventAccum = 0.0f;
  engine::Ref<engine::Scrollbar> scrolH, scrolV;
  engine::Ref<engine::Object> redPoint;
  engine::Ref<engine::Image> bg, bg2, bg3;
  engine::Ref<engine::Object> mCanvas, layoutMain, rectTr;
  float totalTime = 0.0f;
  float time = 0.0f;
  int day = 0;

  // ---- State ----
  std::shared_ptr<StoryManager> storyManager;
  // The step of the mode's story whose text the story button compares.
  int storyStep = 0;
  std::shared_ptr<Team> team;
  std::vector<engine::Ref<MapPlaceItem>> places;
  int64_t gjsj = 0;
  int64_t gjsj2 = 0;
  float clockAccum = 0.0f;
  float clock2Accum = 0.0f;
  bool created = false;
  // The members fighting the battle under way.
  std::vector<std::shared_ptr<UnitData>> fighting;
  int foughtEnemies = 0;

 private:
  void FanOut(MsgCenter::Type type, const std::any& payload);
  void ToPanel(const engine::Ref<PanelBase>& panel, MsgCenter::Type type, const std::any& payload);
  void ToChapter(MsgCenter::Type type, const std::any& payload);
  void SetStatusText(const engine::Ref<engine::Text>& text, std::string_view label, const std::any& payload);
  void ShowZhouMu();
  void Tip(const std::string& text);
  // A busy scene or a running trial: the tip, and false.
  bool FreeToAct();
  engine::Routine OpeningRoutine();
  // Sends the time request; its reply arrives on the main thread from the web client.
  void RequestWebTime();
  // A finished time request: both clocks from a good reply (and the event screen's notice
  // lifted), the notice otherwise.
  void TakeWebTime(const engine::HttpResponse& response);
  void NoticeWebTime(bool missing);
};

}  // namespace game
