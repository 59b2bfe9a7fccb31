#pragma once

// Makes the special items: stat bonus records of one special kind, with the kind's
// effect fields and description. Six kinds are sect treasures, eight random treasures,
// two are made by name only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "items/BWItem.h"

namespace game {

class GameCtl;
class UnitData;

class BWItemFactory {
 public:
  // The playable sect keys whose treasures these are; they must equal the sect keys of
  // the sect manager and the persons.
  static constexpr const char* kSectKeyM8 = "天鹰教";
  static constexpr const char* kSectKeyM9 = "华山派";
  static constexpr const char* kSectKeyM10 = "峨眉派";
  static constexpr const char* kSectKeyM11 = "明教";
  static constexpr const char* kSectKeyM12 = "逍遥派";
  static constexpr const char* kSectKeyM13 = "丐帮";
  // A unit of this sect gets a random treasure.
  static constexpr const char* kRandomTreasureSect = "江湖散人";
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
