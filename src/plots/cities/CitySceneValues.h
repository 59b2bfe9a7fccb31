#pragma once

// The small reads and writes the city scenes share: the live player record, the short tip,
// and the value changes past their caps (a silver loss counted as spending).
//
//   using namespace city_values;
//   AddYl(-200);
//   Tip(Fmt("{0}两", {Num(200)}));

#include <string>
#include <string_view>
#include <vector>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"

namespace game::city_values {

inline std::string Str(std::string_view text) { return std::string(text); }
inline std::string Num(int n) { return std::to_string(n); }
inline std::string Fmt(std::string_view format, const std::vector<std::string>& args) {
  return Utils::FormatPlaces(format, args);
}

inline PlayerData* Player() {
  GameCtl* ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

inline void Tip(std::string_view text) {
  GameCtl* ctl = GameCtl::instance.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(text), true);
}

inline void AddYl(int n) {
  if (PlayerData* p = Player()) p->AddStoredInt1Capped(n, true, n < 0);
}
inline void AddSw(int n) {
  if (PlayerData* p = Player()) p->AddStoredInt2Capped(n, true);
}
inline void AddSed(int n) {
  if (PlayerData* p = Player()) p->AddStoredCount(n);
}
inline void AddStamina(int n) {
  if (PlayerData* p = Player()) p->AddStoredInt17Capped(n, true);
}

}  // namespace game::city_values
