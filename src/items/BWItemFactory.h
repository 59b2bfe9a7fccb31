#pragma once

// Makes the special items: stat bonus records of one special kind, with the kind's
// effect fields and description. Six kinds are sect treasures, eight random treasures,
// two are made by name only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Utils.h"
#include "data/BWItem.h"
#include "world/SectMgr.h"

namespace game {

class GameCtl;
class UnitData;

class BWItemFactory {
 public:
  // The treasures' sects are the playable sect keys M8 to M13 of the place table. A unit
  // of the sect manager's default key (no sect of the list) gets a random treasure.
  static constexpr std::string_view kRandomTreasureSect = SectMgr::kDefaultSectKey;
  static constexpr const char* kUnknownKindText = "无名宝物";

  static BWItemFactory& GetInstance();

  std::map<std::string, BWType> nameTable;
  std::vector<std::string> randomKeys;

  // None for a key outside the sixteen.
  std::shared_ptr<BWItem> CreateByName(const std::string& nameKey, int requested) const;
  // The treasure of the unit's sect with rolled affixes; none for a unit without one.
  std::shared_ptr<BWItem> CreateForUnit(GameCtl* gameCtl, const UnitData& unit, int level,
                                        engine::Random& rng = Utils::SharedRandom()) const;
  // None for a sect without a treasure.
  static std::optional<std::string> SectTreasureKey(const std::string& sectKey);
  static std::string GetNameOfKind(BWType kind);

  BWItemFactory(const BWItemFactory&) = delete;
  BWItemFactory& operator=(const BWItemFactory&) = delete;

 private:
  BWItemFactory();
};

}  // namespace game
