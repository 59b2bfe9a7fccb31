#pragma once

// One side of a battle: a reserve of unit keys waiting to enter (the battle description's
// own list, not a copy), the units it has fielded, a tag that becomes its units' id and a
// label (a sect name or a group label). It fields units from keys or records under the
// caps, removes its dead, and answers the target queries, which walk every unit of the
// battle and tell opponents by id.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class BWItem;
class BtlCtl;
class BtlMapPoint;
class BtlUnit;
class HeroRecord;
class PlayerData;
class UnitData;

// A RefTarget: its units hold it by engine::Ref, which reads null once the controller lets it go.
class BtlGroup : public engine::RefTarget {
 public:
  using KeyList = std::vector<std::string>;

  // ---- Fixed texts ----
  // Sides of this label field their units as protected (the Kth kind).
  static constexpr std::string_view kProtectedLabel = "守护";
  static constexpr std::string_view kIdSeparator = "_";
  // Kind keys with points of their own: the named point, the training house, a scenery.
  static constexpr std::string_view kNamedKind = "dingdian";
  static constexpr std::string_view kBuildingKind = "jianzhu";
  static constexpr std::string_view kSceneryKind = "jingwu";
  // The kinds that get drawn skill lists when fielded by SpawnNext.
  static constexpr std::string_view kDrawnKinds[2] = {"zaji_a", "zaji_b"};
  // Ids of MarkRandomUnit's marked unit and of the others.
  static constexpr std::string_view kMarkedId = "marked";
  static constexpr std::string_view kUnmarkedId = "unmarked";
  static constexpr const char* kMieText = "灭";
  static constexpr const char* kXingText = "醒";
  static constexpr std::string_view kEntranceSound = "drop";
  static constexpr float kDropHeight = 2000.0f;
  static constexpr float kEntranceSeconds = 0.5f;
  // The unit templates besides the standard one: the named point's kind when fielded from
  // the reserve, the training house and the scenery when fielded from a record.
  static constexpr std::string_view kNamedTemplate = "BtlUnitNamed";
  static constexpr std::string_view kBuildingTemplate = "BtlUnitBuilding";
  static constexpr std::string_view kSceneryTemplate = "BtlUnitScenery";
  // In a champion battle the training house shows the picture of the side's sect.
  static constexpr std::array<std::string_view, 6> kBuildingLabels = {"华山派", "逍遥派", "峨眉派",
                                                                      "丐帮",   "明教",   "星宿派"};
  static constexpr std::array<std::string_view, 6> kBuildingPictures = {
      "build_huashan", "build_xiaoyao", "build_emei", "build_gaibang", "build_mingjiao", "build_xingxiu"};
  static constexpr std::string_view kDefaultBuildingPicture = "build_default";

  // The template of a unit of that kind key: fielded from the reserve, or from a record.
  static std::string_view ReserveTemplate(const std::string& kind);
  static std::string_view FieldTemplate(const std::string& kind);
  // The training house's picture for a side's label.
  static std::string_view BuildingPicture(const std::string& sideLabel);

  // A side of the controller over the key list: the label is the sect of the person made
  // from the first key.
  static std::shared_ptr<BtlGroup> Construct(BtlCtl* ctl, std::shared_ptr<KeyList> keys, const std::string& tag);

  BtlGroup() = default;
  BtlGroup(const BtlGroup&) = delete;
  BtlGroup& operator=(const BtlGroup&) = delete;
  // The unit names this side (mGroup); the name reads null once the side is gone.
  void Adopt(BtlUnit* unit);

  engine::Ref<BtlCtl> ownerCtl;  // the controller owns its sides
  std::string tag;
  std::string label;
  std::shared_ptr<KeyList> reserve = std::make_shared<KeyList>();
  std::vector<engine::Ref<BtlUnit>> units;
  int aliveCount = 0;
  int spawnCount = 0;
  // Unit ids get a suffix and the caps do not apply.
  bool numbered = false;
  int lastMarked = -1;
  std::vector<BtlUnit*> sortScratch;

  // ---- Reserve ----
  void AddReserve(const KeyList& keys);
  // A negative index appends.
  void InsertReserve(const std::string& key, int index);
  void PushReserveFront(const std::string& key);
  int Count() const;
  bool IsEmpty(bool ignored = false) const;
  bool CanSpawn() const;
  // The side's field cap: 3; 4 for the occupants and, with TZMP, the side at index 2.
  int FieldCap() const;

  // ---- Fielding ----
  // Fields the first reserve key: the hero key is the player's unit at the entry point,
  // any other key a person. With limit the side's cap applies. When the map has no free
  // point the key stays in the reserve and nothing is fielded.
  bool TrySpawnFromReserve(bool drop, bool limit, BtlMapPoint* point);
  // A challenger's unit: the given record, or the first key at the challenger's level.
  BtlUnit* SpawnUnitAt(const HeroRecord* heroRecord, std::shared_ptr<UnitData> record, bool drop, bool limit,
                       BtlMapPoint* point);
  // The first reserve key under the caller's cap; two kinds get drawn skill lists.
  BtlUnit* SpawnNext(bool drop, int cap, bool flag);
  // A given record (an event battle's). With an empty reserve the record is still fielded
  // and no key is taken.
  BtlUnit* SpawnUnit(std::shared_ptr<UnitData> record, const PlayerData* playerData, bool drop, bool unused,
                     BtlMapPoint* point);
  // A key fielded outside the normal layer (duels): always drops in.
  BtlUnit* SpawnByKey(const std::string& key, const std::string& prefix, engine::Object* parent);
  // The fielding steps every fielding shares.
  BtlUnit* FieldRecord(std::shared_ptr<UnitData> record, BtlMapPoint* point, std::shared_ptr<BWItem> statTable,
                       bool drop, int unused, bool flag, int index, bool exitEntry);
  static std::shared_ptr<BWItem> BuildStatTable(const PlayerData* playerData);
  // The table a person takes into battle: a person of a sect fights with its sect's treasure
  // at the person's level added to the table, a person of the default sect with a random
  // treasure; the player's own units and persons of no such sect keep the table as it is.
  std::shared_ptr<BWItem> WithTreasure(const std::shared_ptr<UnitData>& record, std::shared_ptr<BWItem> table) const;

  // ---- Removal ----
  // The dead leave, last first; with the hero dead on this side only the hero goes.
  void SweepDead();
  void RemoveIfDead(BtlUnit* unit);
  // A living unit leaves the field without a death.
  void RemoveUnit(BtlUnit* unit);
  void ClearSide();
  // One random unit is marked against the rest (ids P and R); all recolour.
  void MarkRandomUnit();

  // ---- Queries over every unit of the battle ----
  // A random opponent of the unit (by id); with inRange only those nearer than its reach.
  BtlUnit* FindTarget(const BtlUnit* unit, bool inRange) const;
  BtlUnit* ChooseTarget(const BtlUnit* a, const BtlUnit* b, bool includeB) const;
  BtlUnit* FindNearestUnit(const BtlUnit* unit) const;
  // Every other unit, allies too, nearest first (equal distances keep fielding order).
  std::vector<BtlUnit*>& GetOthersByDistance(const BtlUnit* unit);
  BtlUnit* FindWeakestUnit() const;
  BtlUnit* FindStrongestUnit() const;
  BtlUnit* FindWeakestById(const std::string& id) const;
  int CountOtherUnits(const BtlUnit* unit) const;
  // The first living unit of the side, or null.
  BtlUnit* FindFirstAlive() const;

  // Skill entries ("name_level") of a generated unit: four distinct draws from the first
  // pool and one from the second, each at the level.
  static std::vector<std::string> DrawUnitSkills(int level);

 private:
  std::shared_ptr<UnitData> RecordForKey(const std::string& key, int level, BtlMapPoint*& point) const;
  void Enter(BtlUnit* unit, bool drop);
  std::vector<BtlUnit*> Units() const;
};

}  // namespace game
