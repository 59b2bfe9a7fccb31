/*
 * Holds the fixed table of training grounds and computes what a step there costs and gives.
 * AmountsFor derives two bases from the hero's value, then turns each column's symbolic amount
 * into a number through Value. The table is constant, so pointers from Find stay valid for the
 * whole run.
 */
#include "data/TrainingTable.h"

#include <algorithm>

#include "data/Truncate.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

using A = TrainingAmount;
using S = SkillEnum;
namespace P = place;

// Where zsKindCount is below 2, the remaining Normal entries are filler and not trained kinds.
constexpr TrainingGround kGrounds[6] = {
    {1,
     P::kM1,
     "此处心法修炼之地，可精进内功。",
     {S::Normal, S::Normal},
     0,
     A::Zero,
     A::F,
     {A::F, A::F, A::F, A::T, A::F, A::F, A::T}},
    {2,
     P::kM3,
     "此处刀法拳掌修炼之地。",
     {S::Dao, S::ShouTao},
     2,
     A::TwoF,
     A::T,
     {A::T, A::TwoF, A::T, A::T, A::TwoF, A::T, A::T}},
    {3,
     P::kM5,
     "此处腕法枪法修炼之地。",
     {S::HuWan, S::Qiang},
     2,
     A::TwoF,
     A::F,
     {A::T, A::T, A::TwoF, A::T, A::T, A::TwoF, A::T}},
    {4,
     P::kM6,
     "此处弩法修炼之地，亦可打磨悟性。",
     {S::Nu, S::Normal},
     1,
     A::TwoF,
     A::T,
     {A::T, A::T, A::T, A::TwoF, A::T, A::T, A::T}},
    {5,
     P::kM7,
     "此处剑法修炼之地。",
     {S::Jian, S::Normal},
     1,
     A::TwoF,
     A::T,
     {A::TwoF, A::T, A::T, A::T, A::T, A::T, A::T}},
    {6,
     P::kM9,
     "此处暗器修炼之地。",
     {S::Aq, S::Normal},
     1,
     A::TwoF,
     A::TwoF,
     {A::T, A::T, A::T, A::T, A::T, A::T, A::TwoF}},
};

int Value(A amount, int f, int t) {
  switch (amount) {
    case A::F:
      return f;
    case A::T:
      return t;
    case A::TwoF:
      return 2 * f;
    case A::Zero:
      break;
  }
  return 0;
}

}  // namespace

std::span<const TrainingGround> TrainingTable::Grounds() { return kGrounds; }

const TrainingGround* TrainingTable::Find(std::string_view city) {
  for (const TrainingGround& g : kGrounds)
    if (g.city == city) return &g;
  return nullptr;
}

int TrainingTable::GetFee(bool ownSect, std::optional<int> power) {
  if (ownSect) return kOwnSectFee;
  // Power 251 gives 800 - 125 = 675; from power 600 on, the fee stays at 500.
  return kBaseFee - std::min(power.value_or(0), kPowerLimit) / 2;
}

int TrainingTable::BaseF(int base) { return trunc::ToInt(static_cast<float>(3 * base) * 1.2f); }

TrainingAmounts TrainingTable::AmountsFor(const TrainingGround& ground, int base) {
  // For base 7, 21 × 1.2 = 25.2 gives f = 25 and t = 8, so a TwoF column yields 50.
  const int f = BaseF(base);
  const int t = f / 3;
  TrainingAmounts out;
  out.zs = Value(ground.zs, f, t);
  out.sxf = Value(ground.sxf, f, t);
  for (size_t i = 0; i < 7; ++i) out.stats[i] = Value(ground.stats[i], f, t);
  return out;
}

bool TrainingTable::IsZsKind(const TrainingGround& ground, SkillEnum kind) {
  // Bounded by the count and not the array size, so the Normal filler never matches; the first
  // ground, with count 0, matches nothing.
  for (int i = 0; i < ground.zsKindCount; ++i)
    if (ground.zsKinds[static_cast<size_t>(i)] == kind) return true;
  return false;
}

}  // namespace game
