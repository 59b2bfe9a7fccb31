#pragma once

// The constant catalogue rows the skill factory builds skills from: one row per identity
// that has an entry (82 moves, 61 inner arts, 15 ZY arts). Rows hold no live state; the
// hook formulas are plain functions evaluated on the skill they are installed on.

#include <array>
#include <cstdint>
#include <span>

#include "data/SkillTypes.h"

namespace game {

class Skill;

// Which object a row builds.
enum class SkillObjectKind : uint8_t {
  None,    // the identity has no entry: building it gives a plain unconfigured Skill
  Plain,   // Skill
  T,       // TJSkill
  ReactA,  // TJSkillReactA .. TJSkillReactF
  ReactB,
  ReactC,
  ReactD,
  ReactE,
  ReactF,
};

// A value formula: reads the skill's effective level and its other hooks.
using HookFormula = int (*)(Skill&);

// One installed hook: a formula, or (formula null) a constant.
struct HookSpec {
  int slot = 0;  // 1..8, 11, 12; 0 ends the list
  HookFormula formula = nullptr;
  int constant = 0;
};

// A move or inner-art row. A row of object None stands for an identity without an entry.
struct ArtRow {
  TJEnum identity;
  const char* name;
  SkillObjectKind object;
  float grade;
  int maxLevel;
  SkillEnum weapon;  // Normal: none stored
  int sect;          // 1..26, 0: none stored
  std::array<HookSpec, 8> hooks;
  const char* description;              // numbered places {0}, {1}, ...
  std::array<HookFormula, 5> descArgs;  // null ends the list
};

struct ZyBonus {
  int key = 0;  // bonus key 1..13; 0 ends the list
  int amount = 0;
};

// A ZY art row.
struct ZyRow {
  TJEnum identity;
  const char* name;
  float grade;
  std::array<ZyBonus, 8> bonuses;
};

class SkillCatalogue {
 public:
  static constexpr int kZsMaxLevel = 12;
  static constexpr int kZyMaxLevel = 30;

  static std::span<const ArtRow> Moves();
  static std::span<const ArtRow> InnerArts();
  static std::span<const ZyRow> ZyArts();

  // The row of an identity, or null when it has none of that kind.
  static const ArtRow* FindArt(TJEnum id);
  static const ZyRow* FindZy(TJEnum id);
  // The catalogue name of an identity, or null when it has no entry.
  static const char* NameOf(TJEnum id);
};

// Formula terms (see the catalogue rows).
namespace skillterms {
int L(Skill& s);            // effective level
int S(Skill& s);            // Utils::ScaleSmall of L
int G(Skill& s);            // Utils::ScaleLarge of L
int H(Skill& s, int slot);  // the same skill's hook value, 0 when empty
// k times x in single precision, truncated toward zero.
int Fl(float k, int x);
int Min(int a, int b);
}  // namespace skillterms

}  // namespace game
