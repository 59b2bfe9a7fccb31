#pragma once

// Makes persons (UnitData) from their ids: the row of PersonTable, then the person adapted
// to where and how strong it is wanted (level, growth, skill levels, aptitudes) and the
// favour the sect manager keeps for it.
//
//   auto p = game::PersonFactory::GetPersonFactory().MakePerson("gb01", "", 0, -1);
//
// Level step: -1 gives a plain id exactly as its row makes it; 0 leaves the level to the
// person's sect (or as it is); above 0 it is the difficulty of the place. Strength tier:
// -1 full strength; 0, 1, 2 the multipliers of kTierMultipliers; above 2, 1.2.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/SingleManager.h"

namespace game {

class UnitData;
struct PersonRow;

class PersonFactory : public SingleManager<PersonFactory> {
 public:
  // Hero template A, the new game's hero; its id is saved.
  static constexpr const char* kHeroId = "zj_hero";
  static constexpr const char* kHeroineId = "zj_heroine";
  // The row of an anonymous member whose kind has no generic row of its own (the militiaman).
  static constexpr std::string_view kGenericMemberId = "zbing05";
  // "<prefix>_<base id>_..." makes a variant of the base id (no level step of its own).
  static constexpr std::string_view kVariantPrefix = "bx";
  // Stored favour texts holding this keep their number before the first '_'.
  static constexpr std::string_view kFavourMarker = "_v";
  static constexpr std::array<float, 3> kTierMultipliers = {0.3f, 0.5f, 1.0f};
  // The log line of a person id that names no row, followed by the id.
  static constexpr std::string_view kUnknownIdLog = "person factory: no person row for the id ";

  static PersonFactory& GetPersonFactory() { return Instance(); }

  // Whether the person learns its row's skills. Skip leaves all five skill lists empty, for a
  // reader that puts saved lists in their place: nothing else a person gets reads them.
  enum class RowSkills { Learn, Skip };

  // A new person of the id, or null for an empty id; an id without a row gives a blank
  // person of that id. The context (a sect or city) is not read.
  std::shared_ptr<UnitData> MakePerson(const std::string& personId, const std::string& context, int levelStep,
                                       int strengthTier, RowSkills rowSkills = RowSkills::Learn);

  // The row a person id is made from (its variant's base id, an anonymous member's generic
  // row), or null when it names none: such a person would come out blank, and is logged.
  static const PersonRow* RowOf(std::string_view personId);

  // What the player reads for a person: its row's name, a generic fighter's kind (剑客 for
  // tpl_剑客_dizi), else the id without its name prefix. Never the bare key of a row.
  static std::string ShownName(std::string_view personId);

  // The strength multiplier of a tier.
  static float TierMultiplier(int tier);
  // The level value of the city on the controller's map whose name is the sect key; 0
  // without a controller, a map or such a city.
  static int SectCityLevel(const std::string& sectKey);

 private:
  friend class SingleManager<PersonFactory>;
  PersonFactory() = default;
};

}  // namespace game
