#pragma once

// What makes a floor of the floor challenge (a battle of kind MHJT) a fight: its enemies by
// the floor's challenge kind, the floor's stat block its enemies carry, and the buff the
// player accepted after the floor before. The panel that builds the floor fills the
// description; the battle calls these as it starts, fields a unit and begins a round.

#include <array>
#include <string>
#include <string_view>

namespace game {

class BtlInfo;
class UnitData;

class FloorBattle {
 public:
  // The buff keys, in the order the offers draw them: 0-4 are percents of the stat, 5-11
  // amounts, 12 and 13 percents.
  static constexpr std::array<std::string_view, 14> kBuffKeys = {"atkP", "defP", "spdP", "nlP", "hpP", "atk",   "def",
                                                                 "spd",  "nl",   "hp",   "hit", "crt", "suckP", "pieP"};
  // The challenge kinds: a wild place, two rival sects, a guarded place, a sect's home.
  enum Kind : int { kWild = 0, kRivals = 1, kGuarded = 2, kSectHome = 3 };

  // The enemies of the floor, by the description's challenge kind: the drawn names hold the
  // place (wild, guarded); the two rival sects of the rival text send their fighters, a side
  // each; at a sect's home with no enemy side yet, its fighters are the enemy.
  static void AddEnemies(BtlInfo& info);

  // A buff text "key_value_text" of the offers: its key's index and value; false for a text
  // that is not one.
  static bool ParseBuff(std::string_view buff, int& keyIndex, int& value);
  // The buff on the hero's record. At the start: the stat buffs it gives, and the heal of a
  // health key; later (after a round's decay): no buffed stat below what the buff gives, and
  // the life-steal key's regain. Returns whether anything was given.
  static bool ApplyBuff(std::string_view buff, UnitData& hero, bool atStart);
};

}  // namespace game
