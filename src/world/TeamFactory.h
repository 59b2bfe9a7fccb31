#pragma once

// The fixed rosters of the sects (twelve roster keys, each with the ids of its named
// persons), the opponent pool of the tower trial, and teams made from lists of person ids.
//
//   TeamFactory& teams = TeamFactory::GetTeamFactory();
//   const auto* ids = teams.GetSectRoster(std::string(TeamFactory::kRosterKeys[0]));
//   std::shared_ptr<Team> team = teams.MakeTeam(3, {"kl02", "kl03", "kl04"});

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/SectMgr.h"

namespace game {

class Team;
class UnitData;

class TeamFactory {
 public:
  static constexpr int kRosterCount = 12;
  static constexpr int kPoolSize = 66;
  // Rosters 4 to 6 are three branches of one sect (SectMgr::kSectKeys[10]).
  static constexpr std::array<std::string_view, kRosterCount> kRosterKeys = {SectMgr::kSectKeys[5],
                                                                             SectMgr::kSectKeys[1],
                                                                             SectMgr::kSectKeys[7],
                                                                             "杨家前营",
                                                                             "杨家中军",
                                                                             "杨家后卫",
                                                                             SectMgr::kSectKeys[2],
                                                                             SectMgr::kSectKeys[8],
                                                                             SectMgr::kSectKeys[0],
                                                                             SectMgr::kSectKeys[4],
                                                                             SectMgr::kSectKeys[6],
                                                                             SectMgr::kSectKeys[9]};

  static TeamFactory& GetTeamFactory();

  // The roster's ids (callers only read them), or null for a key that is not a roster key.
  const std::vector<std::string>* GetSectRoster(const std::string& key) const;
  // The opponent pool of the tower trial, read by position.
  const std::array<std::string_view, kPoolSize>& OpponentPool() const;

  // count persons in order, person i from ids[i] (from ids[0] for all when there is one id),
  // each in the lineup. A count above the ids makes only the ids given.
  std::shared_ptr<Team> MakeTeam(int count, const std::vector<std::string>& ids) const;

  // Removes the first entry equal to the text from the list kept under the key; nothing
  // happens for a key without a list.
  void RemoveFromList(const std::string& key, const std::string& text);
  std::map<std::string, std::vector<std::string>> keyedLists;

  TeamFactory(const TeamFactory&) = delete;
  TeamFactory& operator=(const TeamFactory&) = delete;

 private:
  TeamFactory();
  std::map<std::string, std::vector<std::string>> rosters_;
};

}  // namespace game
