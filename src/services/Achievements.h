#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/Singleton.h"

namespace engine {
class Button;
class GamesService;
}  // namespace engine

// The identifiers the games service issued for this game's achievements and leaderboard. The
// local games service defines its achievements under these same names; a port to a real
// service puts the issued values here.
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
  // the daily run's own board: each day's best of the day's track
  static constexpr const char* leaderboard_daily_leaderboard = "leaderboard_daily_leaderboard";
};

// Connects the game to the games service: signs the player in at start, reports the best
// distance and the achievements, and opens the service's two screens from the menu's buttons.
class Achievements : public Singleton<Achievements> {
 public:
  engine::Ref<engine::Button> btnLeardBoard;    // designer-set: opens the leaderboard
  engine::Ref<engine::Button> btnLeardRanking;  // designer-set: opens the achievements
  // the last sign-in asked for since the game started succeeded
  bool isConnectedToGooglePlayService = false;

  void Awake() override;

  void Init();
  void Login();
  bool IsAuthenticated();
  void SaveRanking();
  // A new best of the day's run, on the daily board.
  void SaveDailyRanking(int64_t distance);
  void UnlockAchievements(std::string_view id);
  void IncrementAchievements(std::string_view id, int steps);
  void ShowLeardBoard();
  void ShowAchievements();
  void ExitGPS();

 private:
  engine::GamesService& Service();
  void SetButtons(bool usable);
};
