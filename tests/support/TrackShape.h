#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

// Checks of the track's shape by its modules' names, oldest first, for the tests that see the
// track from inside a world and for those that see it in a headless snapshot.
namespace track_shape {

inline bool IsCurve(const std::string& name) { return name.ends_with("_dir") || name.ends_with("_esq"); }

// The opening stretch the menu shows: eight straights, the right curve, seven straights, the
// left curve, and five straights.
inline ::testing::AssertionResult IsOpeningStretch(const std::vector<std::string>& names) {
  if (names.size() != 22) return ::testing::AssertionFailure() << names.size() << " modules, not 22";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    const bool ok = i == 8    ? n == "m_1_dir"
                    : i == 16 ? n == "m_1_esq"
                              : (n.starts_with("m_1_") || n.starts_with("ladder_")) && !IsCurve(n);
    if (!ok) return ::testing::AssertionFailure() << "module " << i << " is " << n;
  }
  return ::testing::AssertionSuccess();
}

// From `from` on: curves turn right and left in turn, the first to the right, with straight
// runs of five to nine modules between them; `curves` says how many were found.
inline ::testing::AssertionResult CurvesAlternateWithRunsOfFiveToNine(const std::vector<std::string>& names,
                                                                       std::size_t from, std::size_t* curves = nullptr) {
  std::vector<std::size_t> at;
  for (std::size_t i = from; i < names.size(); ++i)
    if (IsCurve(names[i])) at.push_back(i);
  if (curves) *curves = at.size();
  for (std::size_t c = 0; c < at.size(); ++c) {
    if (!names[at[c]].ends_with(c % 2 == 0 ? "_dir" : "_esq"))
      return ::testing::AssertionFailure() << "curve " << c << " at " << at[c] << " is " << names[at[c]];
    if (c + 1 < at.size()) {
      const std::size_t run = at[c + 1] - at[c] - 1;
      if (run < 5 || run > 9)
        return ::testing::AssertionFailure() << run << " straights between the curves at " << at[c] << " and " << at[c + 1];
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace track_shape
