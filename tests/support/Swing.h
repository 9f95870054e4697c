#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

// Figures of a swinging limb's angle over time, as the pose tests read them.

// The distance from the lowest to the highest value.
template <typename T>
T PeakToPeak(const std::vector<T>& v) {
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return *hi - *lo;
}

// Pearson's correlation of two series of one length: 1 in step, -1 in anti-phase, and 0 where
// either does not move at all.
template <typename T>
T Correlation(const std::vector<T>& a, const std::vector<T>& b) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
  ma /= static_cast<double>(a.size()), mb /= static_cast<double>(b.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? static_cast<T>(ab / std::sqrt(aa * bb)) : T(0);
}
