#pragma once

// One point of a battle map, where at most one unit stands. It gives the unit on it the
// terrain values its name selects, carries the task items scattered on it for the battle,
// offers its building's action to the hero standing there, and shows a move button while
// it is a legal target of the hero's move.
//
// The point's object may hold a building child (a button with a text child, its label) and
// an anchor child that marks where a unit stands; both are found when the point is made.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec.h"

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

namespace game {

class BtlCtl;
class BtlUnit;
class ItemData;

class BtlMapPoint : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(BtlMapPoint)

  // ---- Fixed texts ----
  // Name prefixes that give terrain, tested in this order.
  static constexpr std::string_view kHillPrefix = "shan";    // guard 20, power -20
  static constexpr std::string_view kHeightPrefix = "gao";   // power 20, exposure 20
  static constexpr std::string_view kWoodPrefix = "lin";     // hit 20, dodge 30
  static constexpr std::string_view kGrassPrefix = "cao";    // the same as the woods
  static constexpr std::string_view kCliffPrefix = "ya";     // crit 25
  static constexpr std::string_view kBridgePrefix = "qiao";  // crit 25
  static constexpr std::string_view kSpringPrefix = "quan";  // loss 2, heal 5
  static constexpr std::string_view kBuildingChild = "building";
  static constexpr std::string_view kAnchorChild = "anchor";
  // Template of the move button (the resource cache's).
  static constexpr std::string_view kMoveButtonTemplate = "btnPointMove";
  static constexpr std::string_view kExitLabel = "出口";
  static constexpr std::string_view kTrainingLabel = "练功房";
  static constexpr std::array<std::string_view, 6> kShopLabels = {"兵器铺", "铁匠铺", "杂货铺",
                                                                  "药铺",   "石料铺", "珍宝阁"};
  static constexpr std::string_view kHallLabel = "藏经阁";
  // A unit of this name does not fade the point it stands on.
  static constexpr std::string_view kExemptName = "木桩";
  static constexpr std::string_view kFoundPrefix = "找到了任务物品：";
  static constexpr std::string_view kFoundSuffix = "";
  static constexpr std::string_view kMoveSound = "move";
  // Resources lying on the point: the markers' templates (a floor challenge's, every other
  // kind's), the floor's own resource ids, and the messages of a take.
  static constexpr std::string_view kMarkerTemplate = "resMarker";
  static constexpr std::string_view kFloorMarkerTemplate = "resMarkerFloor";
  static constexpr std::string_view kMarkerLabel = "资源";
  static constexpr std::string_view kTakenPrefix = "拾得：";
  static constexpr std::string_view kTakenForTaskSuffix = "（任务所需）";
  static constexpr std::string_view kTakenCountText = " ×";
  static constexpr std::string_view kBagFullText = "行囊已满，拿不下了";
  static constexpr float kFadedAlpha = 0.55f;
  static constexpr float kFoundMessageSeconds = 1.5f;

  // ---- Fields ----
  engine::Ref<BtlUnit> standUnit;
  int guardPct = 0;
  int exposurePct = 0;
  int powerPct = 0;
  int hitBonus = 0;
  int dodgeBonus = 0;
  int critBonus = 0;
  int healPct = 0;
  int lossPct = 0;
  engine::Ref<engine::Image> pointImage;
  // Set by the controller at battle start; none before the first battle.
  engine::Ref<BtlCtl> btlCtl;
  std::vector<std::string> taskItems;
  // The building's button; none when the point has no building.
  engine::Ref<engine::Button> buildingBtn;
  std::string buildingLabel;
  // Set in the scene: the entry point of the player's side.
  bool isLoginPoint = false;
  bool isChukou = false;
  // Set in the scene: the training building.
  bool isTSBuild = false;
  // Set in the scene: the point holds a training house, which stands only where the battle's
  // place has one (ShowTrainingHouse); hidden, the point has no building.
  bool trainingHouse = false;
  void ShowTrainingHouse(bool shown);
  std::vector<std::shared_ptr<ItemData>> resItems;
  engine::Ref<engine::Button> moveBtn;
  float baseScale = 1.0f;
  engine::Ref<engine::Object> resMarker;
  bool isHightLight = false;

  // The creation steps (image, move button, building); run once, from Awake.
  void Awake() override;
  void Init();
  // The move button follows the highlight and the hero's stand on a building.
  void Update() override;

  // ---- Battle life ----
  void ResetForBattle(int resourceCount);
  void ApplyTerrain();
  void AddTaskItem(const std::string& key);
  void SetUnit(BtlUnit* unit);
  void ClearUnit();
  bool HasUnit() const { return static_cast<bool>(standUnit); }
  // Where units stand: the point's anchored position plus its anchor child's.
  engine::Vec2 GetAnchorPosition();
  // The point's own size, cached on first use.
  engine::Vec2 GetRect();
  void ShowMoveButton();
  void HideMoveButton();
  void OnMoveButtonClick();
  // Moves the unit here (a spin and a slide, then the search), or only searches.
  void PlaceUnit(BtlUnit* unit, bool searchOnly);
  // Waits one frame, then searches the point.
  engine::Routine SearchAfterFrame(engine::Ref<BtlUnit> unit, bool endTurn);
  void SearchPoint(BtlUnit* unit, bool endTurn);
  // False in an assault or a rescue, except on an exit.
  bool IsBuildingUsable() const;
  void OnBuildingClick(const std::string& label);
  bool IsMarkerActive() const;
  // The point joins the controller's shown resources once, and its marker shows when it
  // has one.
  void ShowResource();
  // The resource taken from the point's marker: its marker hides, it leaves the point and
  // the battle's count, and the place's stock.
  void RemoveTakenResource();
  void ClearPoint();

  // ---- Terrain ----
  int GetGuardPercent() const { return guardPct; }
  int GetExposurePercent() const { return exposurePct; }
  int GetPowerPercent() const { return powerPct; }
  int GetHitBonus() const { return hitBonus; }
  int GetDodgeBonus() const { return dodgeBonus; }
  int GetCritBonus() const { return critBonus; }
  int GetHealPercent() const { return healPct; }
  int GetLossPercent() const { return lossPct; }
  float GetGuardRate() const { return Rate(guardPct); }
  float GetExposureRate() const { return Rate(exposurePct); }
  float GetPowerRate() const { return Rate(powerPct); }
  float GetHealRate() const { return Rate(healPct); }
  float GetLossRate() const { return Rate(lossPct); }

 private:
  static float Rate(int value) { return value == 0 ? 0.0f : static_cast<float>(value) / 100.0f; }
  BtlUnit* Hero() const;
  bool HeroIsAuto() const;
  void SetImageAlpha(float alpha);
  void TintBuilding(bool lit);
  // The resource rules of an arrival on a shown marker.
  void TakeResource(BtlUnit* unit);

  bool initialised_ = false;
  engine::Ref<engine::Object> anchor_;
  bool anchorLooked_ = false;
  bool rectCached_ = false;
  engine::Vec2 rect_{};
};

}  // namespace game
