#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The local player's record at the games service: achievement progress and leaderboard
// scores, kept in the data folder as JSON.
struct GamesProfile {
  struct Achievement {
    int steps = 0;
    bool unlocked = false;
    int64_t unlockedAt = 0;  // seconds since 1970, UTC
    int64_t order = 0;       // unlocks in the order they came
  };
  struct Score {
    int64_t score = 0;
    int64_t at = 0;
  };

  std::map<std::string, Achievement, std::less<>> achievements;
  std::map<std::string, std::vector<Score>, std::less<>> leaderboards;  // best first
  int64_t unlocks = 0;

  // The service keeps the best ten scores of a leaderboard; a profile is a few kilobytes.
  static constexpr size_t kScoresKept = 10;
  static constexpr size_t kMaxFileBytes = size_t{64} << 10;
  static constexpr int64_t kMaxCount = 1000000000;     // steps, unlocks
  static constexpr int64_t kLastDate = 253402300799;   // 31 Dec 9999, 23:59:59 UTC

  std::string Serialize() const;
  // False when the text is not a profile, or holds a value out of its kind or range (a date
  // before 1970 or after 9999, a count beyond kMaxCount, more scores than are kept): why says
  // which. out is left as it was then.
  static bool Parse(std::string_view text, GamesProfile& out, std::string* why = nullptr);
};

// "24 Dec 2026" for seconds since 1970 (UTC); "?" outside the years 1 to 9999.
std::string DateText(int64_t secondsSinceEpoch);

}  // namespace engine
