#pragma once

// A roster of units with the status values of the side that owns it: gold and food as
// decimal texts under one shared ceiling, score, the value shown as SED, two point
// texts and the side's bag. The second mode's player side is one Team; TeamFactory
// builds enemy sides as Teams.
//
// Texts that are "none" at creation are held as the empty string.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Bag;
class GameCtl2;
class UnitData;

class Team {
 public:
  // The ceiling of gold and food.
  static constexpr std::string_view kStatusMax = "99999999";
  static constexpr std::string_view kInitialGold = "1000";
  static constexpr std::string_view kInitialFood = "100";
  static constexpr std::string_view kInitialPoints = "0";
  // A name holding it is shown from its third character on.
  static constexpr std::string_view kNameMarker = "_";
  // Units that may stay deployed at once.
  static constexpr int kDeployLimit = 3;

  std::vector<std::shared_ptr<UnitData>> members;
  std::vector<std::shared_ptr<UnitData>> activeUnits;
  std::string teamName;
  std::string teamNote;
  int placeIndex = 0;
  std::string placeName;
  int numberQ = 0;
  int numberR = 0;
  int numberS = 0;
  std::string gold{kInitialGold};
  std::string food{kInitialFood};
  int score = 0;
  int sed = 60;
  int numberX = 30;
  bool changed = false;
  std::string sxd{kInitialPoints};
  std::string wxd{kInitialPoints};
  std::shared_ptr<Bag> teamBag;
  std::vector<std::string> nameList;
  std::vector<std::string> spareList;
  std::vector<std::string> tagList;

  Team();
  ~Team();
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;

  // ---- Roster ----
  // activeUnits once it holds a unit, else members (the list itself).
  std::vector<std::shared_ptr<UnitData>>& GetCurrentUnitList();
  // A unit whose id is already a member's is not added.
  void AddMember(const std::shared_ptr<UnitData>& unit);
  void RemoveMember(std::string_view unitId);
  std::shared_ptr<UnitData> FindMember(std::string_view unitId) const;
  bool HasMember(std::string_view unitId) const { return FindMember(unitId) != nullptr; }
  void PrepareForBattle(bool full);
  // Keeps the deploy flag of the first kDeployLimit flagged members of the current list, in
  // order, and clears the others'.
  void KeepFirstDeployed();

  // ---- Food healing (the second mode's panels): hpPerFood HP for each food ----
  // Food for the missing HP, rounded up.
  static int FoodHealCost(int missing, int hpPerFood);
  enum class FoodHeal { Nothing, NoFood, Healed };
  // One member: nothing below 2 missing HP; else, with food, the cost capped at the food
  // held is spent and cost × hpPerFood healed (spent tells how much). A healed member's
  // stored HP percent follows, so that saving the member keeps the healing.
  FoodHeal HealMemberWithFood(UnitData& unit, int hpPerFood, int& spent);
  // Every member of the current list missing HP, in order, until the food runs out; the
  // total spent, or -1 (nothing done) without food. The healed members go to healed.
  int HealAllWithFood(int hpPerFood, std::vector<std::shared_ptr<UnitData>>* healed);

  // ---- Status values (each posts its message) ----
  int AddGold(int amount);
  void ResetGold();
  int AddFood(int amount);
  int AddScore(int amount);
  int AddSedValue(int amount);
  int AddTextNumber(int amount);   // sxd
  int AddTextNumber2(int amount);  // wxd
  // Gold, food and the two point counts by their ResourceKeys text, through the adders
  // above; false (nothing added) for any other key.
  bool AddResource(std::string_view key, int amount);
  int GetNumberText10() const;  // gold
  int GetNumberText11() const;  // food
  int GetNumberText16() const;  // sxd
  void SetNumberQ(int value);
  void SetNumberR(int value);
  void SetNumberS(int value);

  // ---- Other ----
  // placeIndex follows the controller's map place of that name (kept when it has none).
  void SetPlace(const std::string& name, const GameCtl2* ctl);
  std::string GetDisplayName() const;
  Team& AddNames(const std::vector<std::string>& names);
  const std::vector<std::string>& GetNameList() const { return nameList; }
  Bag& GetBag() { return *teamBag; }
  void SetTagList(const std::vector<std::string>& tags) { tagList = tags; }

  // The status table: values only (members and the bag are stored by the run record).
  nlohmann::ordered_json ToHashtable() const;
  // A number entry that is not an integer, or a number text that is not one, throws
  // InvalidValueError. Gold above the ceiling, food outside 0 to the ceiling, and score,
  // sxd or wxd below 0 load as that bound (the adders never let them past it).
  static std::shared_ptr<Team> LoadTeamFromHashtable(const nlohmann::ordered_json& table);

 private:
  static int StatusMax();
};

}  // namespace game
