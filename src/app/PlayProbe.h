#pragma once

// A test tool of scripted runs, behind the script command `probe WORD` (the random player of
// tests/wiring/ uses it; a player has no use for it):
//
//   probe save    "probe save: same": the live record's save table, written as text, read
//                 back into a detached record (its tasks rebuilt and its cities named as the
//                 controller and the map do after a load) and written again, gives the same text; else
//                 an "error:" line with the first difference
//   probe stats   the message types posted so far ("probe posted: 4=2 21=1", by number),
//                 the battle kinds started ("probe battles: 0=3", by number) and every panel
//                 of the current scene ("probe panels: Canvas/a Canvas/b")
//   probe state   "probe state: battle=1 city=3 silver=900 levels=0,1,0,0 kind=6": whether a
//                 battle runs, the current city's id, the silver, the four upgrade levels and
//                 the running battle's kind (by number; -1 when none runs); in the second
//                 mode "probe state: battle=1 kind=15", its battle only
//
//   app::PlayProbe probe;              // counts from here on
//   options.probe = [&](const std::string& w) { return probe.Run(w); };

#include <array>
#include <string>

#include "core/MsgCenter.h"

namespace app {

class PlayProbe {
 public:
  PlayProbe();
  ~PlayProbe();
  PlayProbe(const PlayProbe&) = delete;
  PlayProbe& operator=(const PlayProbe&) = delete;

  // The lines of one probe, each ending in a line break.
  std::string Run(const std::string& word) const;

 private:
  static constexpr int kBattleKinds = 17;
  std::string SaveRoundTrip() const;
  std::string Stats() const;
  std::string State() const;

  std::array<int, game::MsgCenter::kTypeCount> posted_{};
  std::array<int, kBattleKinds> battles_{};
  game::MessageDelegate listener_;
};

}  // namespace app
