#pragma once

// What makes a floor of the floor challenge (a battle of kind MHJT) a fight: its enemies by
// the floor's challenge kind, the floor's stat block its enemies carry, and the buff the
// player accepted after the floor before. The panel that builds the floor fills the
// description; the battle calls these as it starts, fields a unit and begins a round.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "battle/BtlScenarioLink.h"

namespace engine {
class Random;
}  // namespace engine

namespace game {

class BtlInfo;
class BtlUnit;
class ItemData;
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

  // ---- The floor's own resources, lying on its battle map ----
  // An id is the prefix, the sign and the effect: "秘境+攻击" raises, "秘境-气血" costs.
  static constexpr std::string_view kResourcePrefix = "秘境";
  static constexpr std::string_view kRaiseText = "+";
  static constexpr std::string_view kLossText = "-";
  static constexpr std::array<std::string_view, 4> kStatEffects = {"攻击", "防御", "身法", "内力"};
  static constexpr std::string_view kHealthEffect = "气血";
  static constexpr std::string_view kChargeEffect = "怒气";
  // Resources dealt on every floor, beside its reward materials.
  static constexpr int kResourcesPerFloor = 6;
  struct ResourceRow {
    std::string_view id;
    float rate;  // the share of the stat, the health or the charge it gives (below 0: takes)
    std::string_view desc;
  };
  static const std::array<ResourceRow, 7>& ResourceRows();

  using ResourceSign = BtlScenarioLink::FloorSign;
  // Raise or Loss for an id of the floor's own resources; None for any other item.
  static ResourceSign SignOf(std::string_view id);
  // The effect an id names (the text after its sign); empty for None.
  static std::string_view EffectOf(std::string_view id);
  // A floor resource of a row's id; null for an id of no row.
  static std::shared_ptr<ItemData> MakeResource(std::string_view id);
  // Appends count resources drawn with the floor's generator to the spread items.
  static void AddResources(BtlInfo& info, engine::Random& generator, int count);
  // What a taken resource does to the hero: a share of one stat's current value, of the
  // missing health (or of the health left, for a loss), or of each move's charge. False
  // for an item that is not one of the floor's.
  static bool ApplyResource(const ItemData& item, BtlUnit& hero);
};

}  // namespace game
