#pragma once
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

  std::string Serialize() const;
  // False when the text is not a profile; out is left as it was then.
  static bool Parse(std::string_view text, GamesProfile& out);
};

// "24 Dec 2026" for seconds since 1970 (UTC).
std::string DateText(int64_t secondsSinceEpoch);

}  // namespace engine
