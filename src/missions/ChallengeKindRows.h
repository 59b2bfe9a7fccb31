#pragma once

// The fixed parameters of the sects of the challenge family, one row per full kind: what
// the sect asks of a joining hero, its people and master, the resource it takes as a
// donation, its home (the mission template) and its rival. The kinds (ChallengeTaskKind1 to
// 7, BattlePlotEvent01 to 08) open from their row; the stubs and the default event have none.
//
//   const ChallengeKindRow* row = ChallengeKindRows::Find("ChallengeTaskKind3");

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "missions/BtlInfo.h"

namespace game {

class GameCtl;
class MissionTplBase;

struct ChallengeKindRow {
  using TplMaker = std::shared_ptr<MissionTplBase> (*)(GameCtl* ctl, const std::string& sectKey, BtlInfo::Type kind);

  // The kind's class name, which is also its event key.
  std::string_view name;
  // The label of the sect's home city.
  std::string_view sectKey;
  int sectTier;
  int storyStepNeeded;
  int alignmentNeeded;
  int standingNeeded;
  int challengeFeeBase;
  // A cost-table key.
  std::string_view donationResource;
  // Empty: the sect has no rival.
  std::string_view rivalSectKey;
  std::string_view speakerKey;
  std::string_view masterKey;
  // Takes the city's title.
  std::string_view introFormat;
  // Empty: the common master suffix.
  std::string_view masterSuffix;
  // The persons of the pools in order; empty entries end the list.
  std::array<std::string_view, 14> persons;
  // Null: the sect keeps no home.
  TplMaker makeTpl;

  int PersonCount() const;
};

class ChallengeKindRows {
 public:
  static std::span<const ChallengeKindRow> All();
  // The row of a kind's name, or null (stubs, the default event, any other name).
  static const ChallengeKindRow* Find(std::string_view name);
  // A sect's home as a battle of the kind: the home of the sect's row; the sect whose row
  // keeps none has home C, every other sect home A.
  static std::shared_ptr<MissionTplBase> MakeSectHome(GameCtl* ctl, const std::string& sect, BtlInfo::Type kind);

  ChallengeKindRows() = delete;
};

}  // namespace game
