/*
 * Turns one matched number into formatted text, letting the parse's own exception sort numbers
 * from other matches.
 */
#include "core/NumberReplacer.h"

#include "core/Utils.h"

namespace game {

std::string NumberReplacer::Replace(std::string_view match) const {
  try {
    const int n = Utils::ParseIntText(match);
    return Utils::FormatPlaces(Utils::kNumberFormat, {std::to_string(n), std::to_string(extra_)});
  } catch (const InvalidValueError&) {
    return std::string(match);
  }
}

}  // namespace game
