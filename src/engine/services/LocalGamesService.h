#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GamesProfile.h"
#include "engine/services/GamesService.h"
#include "engine/services/LocalServiceOptions.h"
#include "engine/services/ServiceMailbox.h"

namespace engine {

class Log;

// The games service played out on this machine: a local profile in the data folder, the
// game's achievements and leaderboards as the account defines them, and the service's own two
// screens, which the game's screens draw from what is here.
class LocalGamesService final : public GamesService {
 public:
  struct AchievementInfo {
    std::string id;
    std::string name;
    std::string description;
    std::string icon;    // the name of a vector icon of the game
    int totalSteps = 0;  // 0: unlocked in one go; else incremental, unlocked at this many steps
  };
  struct LeaderboardInfo {
    std::string id;
    std::string title;
    std::string unit;  // "m" after each score
  };
  enum class Screen { None, Achievements, Leaderboard };

  static constexpr double kAnswerSeconds = 0.3;
  static constexpr double kSignInSeconds = 0.6;
  static constexpr size_t kScoresKept = GamesProfile::kScoresKept;

  // profilePath "" keeps the profile in memory only
  LocalGamesService(Log& log, std::string profilePath);

  // The account's definitions, set before the game starts.
  void DefineAchievement(AchievementInfo info);
  void DefineLeaderboard(LeaderboardInfo info);
  void SetMode(GamesQaMode m);
  // The wall clock that dates unlocks and scores (seconds since 1970); hosts that must repeat
  // themselves byte for byte give a fixed one.
  void SetClock(std::function<int64_t()> now) { clock = std::move(now); }

  void InitializeInstance(const GamesClientConfiguration& configuration) override;
  void SetDebugLog(bool on) override { debugLog = on; }
  void Activate() override { active = true; }
  bool IsAuthenticated() const override { return signedIn; }
  void Authenticate(Answer answer) override;
  void ReportScore(int64_t score, std::string_view leaderboard, Answer answer) override;
  void ReportProgress(std::string_view achievement, double percent, Answer answer) override;
  void IncrementAchievement(std::string_view achievement, int steps, Answer answer) override;
  void ShowLeaderboardUI(std::string_view leaderboard) override;
  void ShowAchievementsUI() override;
  void SignOut() override;
  void Pump(double realSeconds) override;

  // What the screens and the snapshot read.
  bool initialized() const { return isInitialized; }
  bool activeService() const { return active; }
  bool debugLogging() const { return debugLog; }
  const std::vector<AchievementInfo>& achievementInfos() const { return achievementList; }
  const std::vector<LeaderboardInfo>& leaderboardInfos() const { return leaderboardList; }
  const AchievementInfo* FindAchievement(std::string_view id) const;
  const LeaderboardInfo* FindLeaderboard(std::string_view id) const;
  const GamesProfile& profile() const { return data; }
  // Unlocked achievements, oldest unlock first.
  std::vector<std::string> UnlockedInOrder() const;
  const std::vector<GamesProfile::Score>& Scores(std::string_view leaderboard) const;
  Screen screen() const { return openScreen; }
  const std::string& screenLeaderboard() const { return openBoard; }
  // The screens' back control.
  void CloseScreen() { openScreen = Screen::None; }
  // Unlocks not yet announced by a toast, oldest first.
  const std::vector<std::string>& pendingToasts() const { return toasts; }
  // The toast takes the oldest into id; false when none waits. The lists keep their strings,
  // so announcing unlocks during a run allocates nothing (nor does id, with kToastIdRoom).
  bool TakeToast(std::string& id);
  static constexpr size_t kToastIdRoom = 48;  // an achievement's id fits

 private:
  void Unlock(const std::string& id, GamesProfile::Achievement& state);
  GamesProfile::Achievement& StateOf(const AchievementInfo& info);
  void Reply(Answer& answer, bool success);
  void Load();
  void Save();

  Log& log;
  std::string path;
  ServiceMailbox mailbox;
  GamesQaMode mode = GamesQaMode::Normal;
  std::function<int64_t()> clock;
  std::vector<AchievementInfo> achievementList;
  std::vector<LeaderboardInfo> leaderboardList;
  GamesProfile data;
  bool isInitialized = false;
  bool debugLog = false;
  bool active = false;
  bool signedIn = false;
  bool signingIn = false;
  bool writesBlocked = false;
  Screen openScreen = Screen::None;
  std::string openBoard;
  std::vector<std::string> toasts;
  static constexpr size_t kToastsKept = 16;   // toasts waiting at once without growing the lists
  std::vector<std::string> spareToasts;      // strings for the next toasts, their room made
  // each defined achievement's record, made with its definition and put into the profile at its
  // first progress (a record in the profile means progress, so it is not put there before)
  std::vector<decltype(GamesProfile::achievements)::node_type> spareStates;
};

}  // namespace engine
