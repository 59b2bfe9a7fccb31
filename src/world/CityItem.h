#pragma once

// A city node of the world map: its id, its index on the ring of cities, level and city
// record, the travel menu and fares, its marks on the map, and the sweep of the city. The
// kinds of city (CityNodeVariantA..F) differ only in the event that opens on arrival. The
// journey panel posts City_GetTo with the destination as a CityItem* payload (valid while
// the message is handled).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/BtlInfo.h"
#include "world/MapNodeBase.h"

namespace game {

class CtyInfo;
class GameCtl;
class PlotEvent;

}  // namespace game

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class CityItem : public MapNodeBase {
 public:
  ENGINE_CLONEABLE(CityItem)

  // ---- Fixed texts of the sweep ----
  static constexpr std::string_view kSweepLevelFormat = "此城尚未{0}，无法扫荡";
  static constexpr std::string_view kSweepLevelArg = "征战过";
  static constexpr std::string_view kSweepRoomTip = "城中物资尚丰，暂无扫荡的必要";
  static constexpr std::string_view kSweepNoTextTip = "此城无处可扫荡";
  static constexpr std::string_view kSweepOfferFormat = "扫荡可得{0}份物资，需花费{1}声望或{2}元宝";
  static constexpr std::string_view kCancelOption = "取消";
  static constexpr std::string_view kPriceAOption = "花费声望";
  static constexpr std::string_view kPriceBOption = "花费元宝";
  static constexpr std::string_view kShortRes2Tip = "声望不足";
  static constexpr std::string_view kShortRes5Tip = "元宝不足";
  static constexpr std::string_view kRes2Label = "声望+";
  static constexpr std::string_view kRes3Label = "木材+";
  static constexpr std::string_view kRes4Label = "药材+";
  static constexpr std::string_view kDefeatedLabel = "击败";
  static constexpr std::string_view kExpLabel = "获得经验";
  static constexpr std::string_view kExpEnd = "点";
  static constexpr std::string_view kTimesSign = "×";
  static constexpr std::string_view kLineEnd = "\n";
  static constexpr std::string_view kPersonPrefix = "sweep_";
  // The lists inside the three parts of a city's description.
  static constexpr std::string_view kListSeparator = "、";

  // ---- Fixed texts of the menu and the marks ----
  static constexpr std::string_view kStoryBusyTip = "剧情进行中，无法前往";
  static constexpr std::string_view kBoatQuestion = "乘船前往{0}，需花费{1}";
  static constexpr std::string_view kCarriageQuestion = "乘马车前往{0}，需花费{1}";
  static constexpr std::string_view kFareUnit = "银两";
  static constexpr std::string_view kWalkFormat = "步行前往{0}，需花费{1}粮食";
  static constexpr std::string_view kTravelOption = "前往";
  static constexpr std::string_view kInfoOption = "城池信息";
  static constexpr std::string_view kSweepOption = "扫荡";
  // The battle the city offers, by its state (the walking menu's fifth choice).
  static constexpr std::string_view kRescueOption = "驰援解围";
  static constexpr std::string_view kDefendHomeOption = "回援山门";
  static constexpr std::string_view kRetakeOption = "收复失地";
  static constexpr std::string_view kSiegeOption = "攻打山门";
  static constexpr std::string_view kRepelFormat = "迎击{0}";
  static constexpr std::string_view kStrongholdOption = "争夺据点";
  static constexpr std::string_view kInfiltrateOption = "潜入山门";
  static constexpr std::string_view kVisitOption = "拜访山门";
  static constexpr std::string_view kShortFareTip = "粮食不足";
  static constexpr std::string_view kNoInfoTip = "暂无此城的消息";
  static constexpr std::string_view kInfoFormat = "常见物产：{0}\n稀有物产：{1}\n出没之敌：{2}\n可扫荡：{3}份";
  static constexpr std::string_view kTaskMarkName = "imgTask";
  static constexpr std::string_view kOwnerFlagTemplate = "OwnerFlag";
  static constexpr std::string_view kThreatFlagTemplate = "ThreatFlag";
  static constexpr std::string_view kOwnerPicture = "flag_owner";
  static constexpr std::string_view kPendingPicture = "flag_pending";
  static constexpr std::string_view kSiegePicture = "flag_siege";
  static constexpr std::string_view kLevelPrefix = "等级";

  // What one sweep offer fixed when it opened.
  struct SweepOffer {
    int priceA = 0;  // resource 2
    int priceB = 0;  // resource 5
    int days = 0;
    int choice = 0;
  };
  // The offer for a free stock room and node level.
  static SweepOffer MakeSweepOffer(int room, int lv);

  // Travel days from the player's current city (the main controller's map) to the node
  // of that index; 0 without a map or a current city.
  static int RingDistance(int destination);
  // The smallest of |c - d|, c - d + n and n - (c - d).
  static int RingDistance(int current, int destination, int count);

  // Binds the city menu to the node's button.
  void Start() override;
  // Goes to the city.
  void OnNodeAction() override;
  // The event that opens when the player arrives, with the travel task as parent; none
  // for a plain city. Each kind of city makes its own; a plain city's may be set.
  virtual std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent);
  std::function<std::shared_ptr<PlotEvent>(const std::shared_ptr<PlotEvent>&)> eventMaker;
  // How the arrival event of a kind of city ('A' to 'F', as the world map names them) is
  // made, with the running controller: set at start-up by the subsystems whose events they
  // are (InstallCityKindScenes; the story's by InstallSubsystemLinks); a kind without one
  // opens nothing.
  using KindEventMaker =
      std::function<std::shared_ptr<PlotEvent>(GameCtl*, CityItem*, const std::shared_ptr<PlotEvent>&)>;
  static void SetKindEventMaker(char kind, KindEventMaker maker);
  // The event of the kind's maker for this city, or none.
  std::shared_ptr<PlotEvent> MakeKindEvent(char kind, const std::shared_ptr<PlotEvent>& parent);

  // ---- Travel ----
  // The click: refused while a story scene plays; the current city at once, free; else by
  // the travel mode a boat or carriage fare to confirm, or the walking menu.
  void OpenCityMenu();
  // Resource 1 through the cost table; goes only when paid.
  void PayBoatFare(int fare);
  void PayCarriageFare(int fare);
  // The walking menu's answer: 1 travel for resource 2, 2 the city's information, 3 the sweep,
  // 4 the battle the city offers, 5 the infiltration, 6 the visit of a sect's home, 7 the
  // city's challenge, on arrival after the same paid journey.
  void OnMenuChoice(int choice, int fare);

  // ---- The battle a city offers ----
  // What the city's state calls for: a threatened city its rescue (the player's own home
  // its defence), a city fallen to invaders its retaking, the player's home the fight
  // against the approaching attack, another sect's home its siege, a city another sect holds
  // or two sects contest its stronghold battle; none (empty text) otherwise.
  struct BattleOffer {
    BtlInfo::Type kind = BtlInfo::Type::Normal;
    std::string text;
    bool stronghold = false;
  };
  BattleOffer GetBattleOffer() const;
  // Another sect's home that stands (not fallen to invaders) can also be entered by stealth
  // (the menu's sixth choice); empty otherwise.
  std::string GetInfiltrationOffer() const;
  // Starts the infiltration of this sect's home, the city made the current one.
  void StartInfiltration();
  // A sect's home at peace (not threatened, fallen or under attack) can be visited: the hero
  // walks its battle map alone among the persons at home (the menu's seventh choice); empty
  // otherwise.
  std::string GetVisitOffer() const;
  // Starts the visit of this sect's home, the city made the current one.
  void StartVisit();
  // Starts the offered battle at this city (made the current one), as the state stands now;
  // a state that no longer calls for one opens the city as a journey's end does.
  void StartOfferedBattle();
  // The city's challenge (an ordinary city's last choice): its narrator line and options, the
  // city made the current one; a won battle raises the city's level.
  void StartChallenge();
  // Hides the map and posts Map_Change with the index; the travel event takes it there.
  void GoToCity();
  // A paid journey: the journey panel counts the ring distance's days, and on arrival
  // GoToCity (or the given arrival); without the panel at once.
  void StartJourney(std::function<void()> arrival = nullptr);
  // The city's finds, enemies and free stock room; a no-information tip without a description.
  void ShowCityInfo(const std::shared_ptr<CtyInfo>& record);

  // ---- Marks (the map's refresh) ----
  void SetTaskMark(bool on);
  void RefreshThreatFlag();
  void RefreshOwnerFlag();
  void ShowLevelLabel();
  void HighlightOwnSect();

  // ---- Sweep ----
  void OfferSweep();
  void OnSweepChoice(int choice);
  // Run when the days of the sweep have passed; the prices come from the offer.
  void FinishSweep(int choice);
  // Item id -> count; each common draw picks by weight (the first id most), each rare
  // draw finds something about half the time.
  std::map<std::string, int> RollSweepDrops(const std::string& common, int draws, const std::string& rare,
                                            int rareDraws) const;
  // Experience and task progress for v defeated persons shared by the enemies; report
  // lines are appended. Returns the experience gained.
  int DefeatSweepPersons(const std::vector<std::string>& enemies, int v, std::string& report);
  // The three parts of the city's description: enemies, common finds, rare finds.
  std::vector<std::string> SweepParts() const;
  // The three parts of a description text; a missing part is empty.
  static std::vector<std::string> SweepPartsOf(const std::string& text);

  // The city's id: the saved current city, its record's key and battle descriptions'.
  int id = 0;
  // The node's position on the map.
  int index = 0;
  // The node's level (from the map), which scales the sweep.
  int lv = 1;
  // The city's record (the map's first refresh fetches it).
  std::shared_ptr<CtyInfo> ctyInfo;
  // Open from OfferSweep until the sweep ends.
  std::optional<SweepOffer> sweepOffer;
  // The marks, found or made once.
  engine::Ref<engine::Object> taskMark, ownerFlag, threatFlag;
  engine::Ref<engine::Text> levelLabel;
  bool marksFound = false;
  // The owner text at the last owner-flag refresh.
  std::optional<std::string> shownOwner;

 private:
  GameCtl* Ctl() const;
  void Tip(const std::string& text) const;
  void FindMarks();
  // Makes a flag once from its template under the node.
  engine::Object* MakeFlag(engine::Ref<engine::Object>& flag, std::string_view templateName);
};

}  // namespace game
