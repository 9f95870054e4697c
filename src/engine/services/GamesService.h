#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// The client options of the games service; the game uses the defaults.
struct GamesClientConfiguration {
  bool requestEmail = false;
  bool requestServerAuthCode = false;
  bool savedGames = false;
};

// The phone platform's games service: sign-in, achievements, leaderboards and the service's
// own screens for both. Every answer comes on the main thread, in a later frame.
class GamesService {
 public:
  using Answer = std::function<void(bool success)>;
  virtual ~GamesService() = default;

  virtual GamesClientConfiguration DefaultConfiguration() const { return {}; }
  virtual void InitializeInstance(const GamesClientConfiguration& configuration) = 0;
  virtual void SetDebugLog(bool on) = 0;
  virtual void Activate() = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate(Answer answer) = 0;
  virtual void ReportScore(int64_t score, std::string_view leaderboard, Answer answer) = 0;
  virtual void ReportProgress(std::string_view achievement, double percent, Answer answer) = 0;
  virtual void IncrementAchievement(std::string_view achievement, int steps, Answer answer) = 0;
  virtual void ShowLeaderboardUI(std::string_view leaderboard) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void SignOut() = 0;

  virtual void Pump(double realSeconds) = 0;
};

}  // namespace engine
