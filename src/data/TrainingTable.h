#pragma once

// The training grounds: six cities whose training point trains the hero in their own
// weapon kinds and stats, the fee of a training step, and the amounts a step gives.
//
//   const TrainingGround* g = TrainingTable::Find(cityName);   // none: no training here
//   const TrainingAmounts a = TrainingTable::AmountsFor(*g, hero.GetCappedStat());

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "data/SkillTypes.h"

namespace game {

// What a column of the ground table gives, from the step's two bases f and t.
enum class TrainingAmount : char { Zero, F, T, TwoF };

struct TrainingGround {
  int kind;  // 1 to 6
  std::string_view city;
  std::string_view intro;
  // The weapon kinds of the moves this ground trains.
  std::array<SkillEnum, 2> zsKinds;
  int zsKindCount;
  TrainingAmount zs, sxf;
  // Jian, Dao, Qiang, Nu, ShouTao, HuWan, Aq: UnitData::AddStoredInt40 to 46.
  std::array<TrainingAmount, 7> stats;
};

struct TrainingAmounts {
  int zs = 0;
  int sxf = 0;
  std::array<int, 7> stats{};
};

class TrainingTable {
 public:
  // A step at the hero's own sect costs this.
  static constexpr int kOwnSectFee = 300;
  static constexpr int kPowerLimit = 600;
  static constexpr int kBaseFee = 800;
  // The ground whose stat point step gives three.
  static constexpr int kTripleStatKind = 4;

  static std::span<const TrainingGround> Grounds();
  // None for a city that is no training ground.
  static const TrainingGround* Find(std::string_view city);
  // 300 at the own sect; elsewhere 800 - trunc(min(power, 600) / 2), a city that is no
  // sect (no power) counting as power 0.
  static int GetFee(bool ownSect, std::optional<int> power);
  // f = (int)(3 × base × 1.2) in single precision, t = f / 3.
  static int BaseF(int base);
  static TrainingAmounts AmountsFor(const TrainingGround& ground, int base);
  static bool IsZsKind(const TrainingGround& ground, SkillEnum kind);
};

}  // namespace game
