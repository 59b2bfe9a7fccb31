#pragma once

// Float-to-int truncation toward zero, as the record formulas use it. Values beyond the
// int range saturate and NaN gives 0, so a malformed record never reaches undefined
// behaviour; every in-range value truncates exactly like static_cast<int>.

#include <cmath>
#include <limits>

namespace game::trunc {

template <class F>
inline int ToInt(F value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<F>(2147483647.0)) return std::numeric_limits<int>::max();
  if (value <= static_cast<F>(-2147483648.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace game::trunc
