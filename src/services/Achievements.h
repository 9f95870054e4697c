#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Singleton.h"

// Identifiers of the games service. To come: the full table with the service-issued values;
// until then each identifier is its own name.
struct GameServiceIds {
  static constexpr const char* achievement_coins_100 = "achievement_coins_100";
  static constexpr const char* achievement_coins_300 = "achievement_coins_300";
  static constexpr const char* achievement_coins_600 = "achievement_coins_600";
  static constexpr const char* achievement_coins_800 = "achievement_coins_800";
  static constexpr const char* achievement_coins_1000 = "achievement_coins_1000";
  static constexpr const char* achievement_running_100m = "achievement_running_100m";
  static constexpr const char* achievement_running_200m = "achievement_running_200m";
  static constexpr const char* achievement_running_500m = "achievement_running_500m";
  static constexpr const char* achievement_running_1000m = "achievement_running_1000m";
  static constexpr const char* achievement_running_2000m = "achievement_running_2000m";
  static constexpr const char* achievement_running_3000m = "achievement_running_3000m";
  static constexpr const char* achievement_diamont = "achievement_diamont";
  static constexpr const char* achievement_hammer = "achievement_hammer";
  static constexpr const char* achievement_book = "achievement_book";
  static constexpr const char* achievement_chalice = "achievement_chalice";
  static constexpr const char* leaderboard_distance_leaderboard = "leaderboard_distance_leaderboard";
};

// The games service's achievements and leaderboard. For now it keeps what was asked: the
// sign-in, the service calls and its screens come with the platform services work.
class Achievements : public Singleton<Achievements> {
 public:
  void UnlockAchievements(std::string_view id);
  // Advances an incremental achievement by steps.
  void IncrementAchievements(std::string_view id, int steps);
  // To come: posts the stored best distance to the distance leaderboard.
  void SaveRanking();

  // asked so far, in order (not yet sent anywhere)
  std::vector<std::string> unlockRequests;
  std::vector<std::pair<std::string, int>> incrementRequests;
  int rankingRequests = 0;
};
