#pragma once

// Four counters of the player's travel and plot progress, saved as one JSON text.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class ProgressCounters {
 public:
  // Key texts of the saved JSON text: stored data depends on them, never change them.
  static constexpr const char* kKeyValue1 = "v1";
  static constexpr const char* kKeyValue2 = "v2";
  static constexpr const char* kKeyValue3 = "v3";
  static constexpr const char* kKeyValue4 = "v4";

  int value1 = 0;  // id of the city last selected on the city map
  int value2 = 0;  // raised by plot-event choices
  int value3 = 0;  // travel step counter of the place-travel task
  int value4 = 0;  // 1 set by the battle challenge task, 0 by the place-travel task
  bool changed = false;

  void Construct();
  void SetValue2(int v);
  void SetValue3(int v);
  void SetValue4(int v);

  // {"v2":..,"v3":..,"v4":..,"v1":..}
  std::string ToJsonText() const;
  // Null for a table that is not an object; missing values read 0. A value that is
  // present but not a whole number throws (the save load then fails as a whole).
  static std::shared_ptr<ProgressCounters> LoadFromHashtable(const nlohmann::ordered_json& table);
};

}  // namespace game
