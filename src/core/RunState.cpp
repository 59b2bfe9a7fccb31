/*
 * Moves the run's values between one process-wide record and the settings store. GetTeam calls
 * Load while no team is held; Load fills the plain fields and ends by handing the team text to
 * LoadTeam. Most setters write their entry at once, whereas play time grows in memory until
 * StorePlayTime. ClearRunEntries deletes the entries and then replaces the record, so the next
 * GetTeam loads from the emptied store.
 */
#include "core/RunState.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/MsgCenter.h"
#include "core/OutsideJson.h"
#include "core/StaticTuning.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {

namespace {

engine::Prefs& Store() { return engine::Prefs::Get(); }
std::string K(std::string_view key) { return std::string(key); }

// A stored or held decimal text; anything else reads as the default.
int64_t LongOr(std::string_view text, int64_t def) {
  try {
    return Utils::ParseLongText(text);
  } catch (const InvalidValueError&) {
    return def;
  }
}

int IntOr(std::string_view text, int def) {
  try {
    return Utils::ParseIntText(text);
  } catch (const InvalidValueError&) {
    return def;
  }
}

int ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// A stored JSON text as a table; a text that is not JSON reads as null.
nlohmann::ordered_json ParseJson(const std::string& text) {
  nlohmann::ordered_json parsed = OutsideJson::ParseStored(text);
  // A null value fails the callers' type checks, so broken text needs no error path.
  if (parsed.is_discarded()) return nullptr;
  return parsed;
}

// Returns the pointer by reference so that ResetInstance can replace the record and
// ClearRunEntries can see whether one exists without making it.
std::unique_ptr<RunState>& Slot() {
  static std::unique_ptr<RunState> instance;
  return instance;
}

}  // namespace

std::vector<RunState::ListedUnit> RunState::ReadUnitList(const std::string& unitList) {
  std::vector<ListedUnit> units;
  size_t start = 0;
  while (start < unitList.size()) {
    size_t end = unitList.find(kUnitEnd, start);
    if (end == std::string::npos) end = unitList.size();
    const std::string part = unitList.substr(start, end - start);
    // Steps past the end mark; after the last part this lands beyond the text and ends the loop.
    start = end + 1;
    if (part.empty()) continue;
    // "a_b_1|c|" gives id "a_b" with flag "1", then id "c" with an empty flag.
    const size_t flagAt = part.rfind(kUnitSeparator);
    if (flagAt == std::string::npos) {
      units.push_back({part, ""});
    } else {
      units.push_back({part.substr(0, flagAt), part.substr(flagAt + 1)});
    }
  }
  return units;
}

RunState::RunState() = default;
RunState::~RunState() = default;

RunState& RunState::GetInstanceRun() {
  auto& slot = Slot();
  if (!slot) slot.reset(new RunState());
  return *slot;
}

// The old record is destroyed here, so a reference kept from GetInstanceRun must not be used
// afterwards.
void RunState::ResetInstance() { Slot().reset(new RunState()); }

std::shared_ptr<Team> RunState::BindGameCtl2(GameCtl2* ctl) {
  // Set before the load, so the controller is already in place while the run is read.
  gameCtl2 = ctl;
  return GetTeam();
}

std::shared_ptr<Team> RunState::GetTeam() {
  if (!team) Load();
  return team;
}

std::string RunState::DeriveZhouMu(float seconds) {
  const double rounds = static_cast<double>(seconds) / StaticTuning::zhouMuSeconds;
  // Less than one full period counts as none. Above that the periods are halved and rounded: 3
  // periods give 1.5 and so "2", 5 give 2.5 and also "2", and exactly 1 gives 0.5 and so "0".
  if (rounds < 1.0) return std::string(kDefaultZhouMu);
  // The default rounding mode rounds a half to the even neighbour.
  return std::to_string(static_cast<int64_t>(std::nearbyint(rounds * 0.5)));
}

void RunState::Load() {
  auto& store = Store();
  const std::string teamText = store.GetString(K(kTeamKey), "");

  baoShi = std::to_string(store.GetInt(K(kBaoShiKey), 0));
  travelConfirm = store.GetInt(K(kTravelKey), 0);
  // A missing entry reads as 1, so auto battle starts switched on.
  autoBattle = store.GetInt(K(kAutoBattleKey), 1) == 1;
  tttLevel = store.GetString(K(kTTTLevelKey), "");
  if (tttLevel.empty()) tttLevel = kDefaultTTTLevel;

  // The sound layer holds its own switch, which must be brought in line with this mode's stored
  // one.
  GameSound::SetEffectsOn(GetSoundSwitch());
  equipSwitch = store.GetInt(K(kEquipSwitchKey), 0) == 1;

  playTime = static_cast<float>(store.GetInt(K(kPlayTimeKey), 0));
  // A stored count wins over the play time. Without one it is derived once and stored, so play
  // time gained later no longer changes it. The play time must be read before this.
  if (store.HasKey(K(kZhouMuKey))) {
    zhouMu = std::to_string(store.GetInt(K(kZhouMuKey), 0));
  } else {
    zhouMu = DeriveZhouMu(playTime);
    store.SetInt(K(kZhouMuKey), IntOr(zhouMu, 0));
  }
  // The playthrough count is known: its text shows it.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_ZhouMu);

  // Last, so the record's plain values are already filled in when the team is built.
  LoadTeam(teamText);
}

int RunState::GetZhouMu() const { return IntOr(zhouMu, 0); }

int RunState::GetBaoShi() const { return ClampToInt(LongOr(baoShi, 0)); }

int RunState::AddBaoShi(int amount) {
  // The sum is made in 64 bits so that a large amount cannot overflow int before the cap applies:
  // 99990 plus 20 gives 100010, held at 99999.
  const int64_t max = LongOr(kBaoShiMaxText, 0);
  const int64_t current = LongOr(baoShi, 0);
  int64_t count;
  if (current > max) {
    // The amount is not applied in this case: 100005 with any amount becomes 99999.
    count = max;
  } else {
    count = current + amount;
    if (count > max) count = max;
  }
  const int result = ClampToInt(count);
  baoShi = std::to_string(result);
  Store().SetInt(K(kBaoShiKey), result);
  // Posted after the field and the store are updated, so a listener reading either finds the new
  // count.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_BaoShi, baoShi);
  return result;
}

void RunState::SetTTTLevel(const std::string& level) {
  tttLevel = level;
  auto& store = Store();
  store.SetString(K(kTTTLevelKey), level);
  // Against the best as read (the default when none is stored).
  if (IntOr(GetBestTTTLevel(), 0) >= IntOr(level, 0)) return;
  store.SetString(K(kBestTTTKey), level);
}

std::string RunState::GetBestTTTLevel() const {
  const std::string best = Store().GetString(K(kBestTTTKey), "");
  return best.empty() ? std::string(kDefaultBestTTT) : best;
}

void RunState::SetAutoBattle(bool on) {
  autoBattle = on;
  Store().SetInt(K(kAutoBattleKey), on ? 1 : 0);
}

bool RunState::GetSoundSwitch() { return Store().GetInt(K(kSoundKey), 1) == 1; }

void RunState::SetSoundSwitch(bool on) {
  // Store and sound layer change together; Load repeats the second step from the stored value.
  Store().SetInt(K(kSoundKey), on ? 1 : 0);
  GameSound::SetEffectsOn(on);
}

int RunState::GetSpecialItemCount() const { return Store().GetInt(K(kSpecialCountKey), 0); }

void RunState::DecSpecialItemCount() { Store().SetInt(K(kSpecialCountKey), GetSpecialItemCount() - 1); }

bool RunState::IsSpecialItemKey(std::string_view text) {
  // "run_item_12" passes; the bare prefix and "run_item_x" do not. ClearRunEntries deletes by this
  // test, so loosening it would delete more keys.
  if (text.size() <= kSpecialItemPrefix.size() || !text.starts_with(kSpecialItemPrefix)) return false;
  for (char c : text.substr(kSpecialItemPrefix.size())) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string RunState::GetSpecialItemEntry(std::string_view key) {
  // Other keys are refused, so text from a bag cannot read an unrelated setting.
  if (!IsSpecialItemKey(key)) return "";
  return Store().GetString(std::string(key), "");
}

std::string RunState::UnitKey(std::string_view unitId) { return std::string(kUnitKeyPrefix) + std::string(unitId); }

void RunState::StorePlayTime() {
  // Truncated toward zero; a play time past the int range is held at its top.
  const double t = std::trunc(static_cast<double>(playTime));
  // The bound is checked as a double because converting a value beyond int's range is undefined in
  // C++. A play time of 12.9 is stored as 12.
  Store().SetInt(K(kPlayTimeKey), t >= 2147483647.0 ? std::numeric_limits<int>::max() : static_cast<int>(t));
}

std::optional<std::string> RunState::GetTTTStagePref() const {
  std::string v = Store().GetString(K(kTTTStageKey), "");
  // An entry holding empty text counts as no stage.
  if (v.empty()) return std::nullopt;
  return v;
}

void RunState::SetTTTStagePref(const std::string& stage) { Store().SetString(K(kTTTStageKey), stage); }

std::string RunState::GetTTTDailyPref() const {
  std::string v = Store().GetString(K(kTTTDailyKey), "");
  return v.empty() ? std::string(kDefaultTTTDaily) : v;
}

void RunState::SetTTTDailyPref(const std::string& value) { Store().SetString(K(kTTTDailyKey), value); }

std::optional<std::string> RunState::GetTTTDayPref() const {
  std::string v = Store().GetString(K(kTTTDayKey), "");
  if (v.empty()) return std::nullopt;
  return v;
}

void RunState::SetTTTDayPref(const std::string& day) { Store().SetString(K(kTTTDayKey), day); }

int64_t RunState::GetRewardReadyTicks() const { return LongOr(Store().GetString(K(kRewardReadyKey), "0"), 0); }

void RunState::SetRewardReadyTicks(int64_t readyUnixSeconds) {
  Store().SetString(K(kRewardReadyKey), std::to_string(readyUnixSeconds));
}

void RunState::StorePauseClock(int64_t seconds) { Store().SetString(K(kPauseClockKey), std::to_string(seconds)); }

void RunState::SetTeamResetFlag(int value) { Store().SetInt(K(kTeamResetKey), value); }

std::vector<std::string> RunState::GetMarkedTeamList() {
  if (markedTeamsLoaded) return markedTeams;
  // Set before parsing, so broken text yields an empty list that is kept; the store is read again
  // only after the record is replaced.
  markedTeamsLoaded = true;
  markedTeams.clear();
  const nlohmann::ordered_json list = ParseJson(Store().GetString(K(kMarkedTeamsKey), "[]"));
  if (list.is_array()) {
    for (const auto& entry : list) {
      if (entry.is_string()) markedTeams.push_back(entry.get<std::string>());
    }
  }
  return markedTeams;
}

// A new fixed key must be added here, or its entry survives a restart of the mode. Unit and
// special item entries are absent because ClearRunEntries finds them by prefix.
std::vector<std::string_view> RunState::RunEntryKeys() {
  return {kBagConsumablesKey, kBagBooksKey,     kTeamKey,          kBagCarriedKey,  kBagSpareKey,
          kBagOtherKey,       kUnitListKey,     kBaoShiKey,        kTravelKey,      kAutoBattleKey,
          kTTTLevelKey,       kBestTTTKey,      kSoundKey,         kEquipSwitchKey, kPlayTimeKey,
          kZhouMuKey,         kSpecialCountKey, kSpecialSerialKey, kTTTStageKey,    kTTTDailyKey,
          kTTTDayKey,         kRewardReadyKey,  kPauseClockKey,    kTeamResetKey,   kMarkedTeamsKey};
}

void RunState::ClearRunEntries() {
  auto& store = Store();
  // Units: every id of the stored list and of the live team.
  for (const auto& listed : ReadUnitList(store.GetString(K(kUnitListKey), ""))) store.DeleteKey(UnitKey(listed.id));
  // Looks at the slot directly: GetInstanceRun would create a record just to clear it.
  if (auto& live = Slot(); live) live->DeleteTeamUnitEntries();
  // Units no longer listed, and special items.
  const std::string unitPrefix(kUnitKeyPrefix);
  for (const auto& key : store.Keys()) {
    // The key must be longer than the prefix, so the bare prefix is not taken for a unit.
    const bool unitKey = key.size() > unitPrefix.size() && key.compare(0, unitPrefix.size(), unitPrefix) == 0;
    if (unitKey || IsSpecialItemKey(key)) store.DeleteKey(key);
  }
  for (std::string_view key : RunEntryKeys()) store.DeleteKey(K(key));
  // After the deletions, since the live team was needed above.
  ResetInstance();
}

}  // namespace game
