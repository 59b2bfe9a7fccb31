/*
 * Copies the fixed rosters into a keyed table once, when the shared instance is first requested,
 * and afterwards only hands out read access to them. Teams are built separately from whatever ids
 * the caller passes, each turned into a person through PersonFactory. The keyed lists are the one
 * part that changes here, and they have no link to the rosters.
 */
#include "world/TeamFactory.h"

#include <algorithm>

#include "data/Team.h"
#include "data/UnitData.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

// In the order of kRosterKeys; no id is in two rosters.
const std::vector<std::string> kRosters[TeamFactory::kRosterCount] = {
    {"xx01", "xx02", "xx03", "xx04", "xx05"},         {"xy01", "xy02", "xy03", "xy04", "xy05"},
    {"kl01", "kl02", "kl03", "kl04", "kl05"},         {"yj01", "yjs01", "yj02", "yj03"},
    {"yj04", "yj05", "yj06", "yj07", "yj08"},         {"yj09", "yj10", "yj11", "yj12", "yj13", "yj14"},
    {"em01", "em02", "em03", "em04", "em05"},         {"ts01", "em06", "ts02", "ts03", "ts04"},
    {"hs01", "hs02", "hs03", "hs04", "hs05"},         {"mj01", "mj02", "mj03", "mj04", "mj05"},
    {"ty01", "ty02", "ty03", "ty04", "ty05", "ty06"}, {"bd01", "bd02", "bd03", "bd04", "bd05", "bd06", "bd07", "bd08"},
};

// The seven sq and sw ids fill three places each and the other 45 ids one, so 45 + 21 = 66. A
// uniform pick by position therefore meets sq01 three times as often as kl02.
constexpr std::array<std::string_view, TeamFactory::kPoolSize> kPool = {{
    "kl02", "kl03", "kl04", "kl05", "xy05",  "hs01", "hs02", "hs03", "hs04", "hs05", "em02", "em03", "em04", "em05",
    "bd01", "bd02", "bd03", "bd04", "bd05",  "bd06", "bd07", "bd08", "mj02", "mj03", "mj04", "mj05", "yj04", "yj05",
    "yj06", "yj07", "yj08", "yj01", "yjs01", "yj02", "yj03", "yj09", "yj10", "yj11", "yj12", "yj13", "yj14", "em06",
    "ts02", "ts03", "ts04", "sq01", "sq01",  "sq01", "sq02", "sq02", "sq02", "sq03", "sq03", "sq03", "sw01", "sw01",
    "sw01", "sw02", "sw02", "sw02", "sw03",  "sw03", "sw03", "sw04", "sw04", "sw04",
}};

std::shared_ptr<UnitData> LineupPerson(const std::string& id) {
  auto person = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
  if (person) person->chuZhan = true;
  return person;
}

}  // namespace

TeamFactory& TeamFactory::GetTeamFactory() {
  static TeamFactory instance;
  return instance;
}

TeamFactory::TeamFactory() {
  // Pairs key and roster by position alone, so reordering either array means reordering the other.
  for (size_t i = 0; i < kRosterKeys.size(); ++i) rosters_[std::string(kRosterKeys[i])] = kRosters[i];
}

// The table is not altered after construction, so the returned pointer stays valid as long as the
// instance.
const std::vector<std::string>* TeamFactory::GetSectRoster(const std::string& key) const {
  auto it = rosters_.find(key);
  return it == rosters_.end() ? nullptr : &it->second;
}

const std::array<std::string_view, TeamFactory::kPoolSize>& TeamFactory::OpponentPool() const { return kPool; }

std::shared_ptr<Team> TeamFactory::MakeTeam(int count, const std::vector<std::string>& ids) const {
  auto team = std::make_shared<Team>();
  if (ids.empty()) return team;
  // A count beyond the ids (more than one given) is the caller's slip: only the ids are made.
  const int n = ids.size() == 1 ? count : std::min(count, static_cast<int>(ids.size()));
  for (int i = 0; i < n; ++i) {
    // An id that yields no person is skipped, so the team can end up smaller than n and later
    // members move up a place.
    if (auto person = LineupPerson(ids.size() == 1 ? ids[0] : ids[static_cast<size_t>(i)]))
      team->members.push_back(person);
  }
  return team;
}

void TeamFactory::RemoveFromList(const std::string& key, const std::string& text) {
  auto it = keyedLists.find(key);
  if (it == keyedLists.end()) return;
  // Removes one occurrence per call: taking "a" from {"a", "b", "a"} leaves {"b", "a"}. A list
  // emptied this way keeps its key.
  auto entry = std::find(it->second.begin(), it->second.end(), text);
  if (entry != it->second.end()) it->second.erase(entry);
}

}  // namespace game
