#pragma once
#include <cmath>

namespace hosts {

// A figure of the snapshot to four decimals, so the native and the browser build, whose last
// bits of a float may differ, show the same number.
inline double Rounded(double v) { return std::round(v * 1e4) / 1e4; }

}  // namespace hosts
