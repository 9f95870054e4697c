/*
 * Signs the player in at start and passes scores, achievement progress and screen requests on to
 * the games service. Awake sets the service up before Login asks for a connection, and the answer
 * decides whether the two menu buttons can be pressed. Both score reports need the service's own
 * sign-in state as well as the flag Login sets; the other requests look at the service's state
 * alone. A request made while signed out is dropped, not kept for later.
 */
#include "services/Achievements.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/GamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "progress/Savadata.h"

void Achievements::Awake() {
  Singleton<Achievements>::Awake();
  // The base Awake has to run first, since this test reads the instance it deals with.
  if (m_instance.Get() != this) return;  // a second copy removes itself
  Init();
  Login();
}

engine::GamesService& Achievements::Service() { return world().Get<engine::PlatformServices>().games(); }

void Achievements::Init() {
  engine::GamesService& games = Service();
  games.InitializeInstance(games.DefaultConfiguration());
  games.SetDebugLog(true);
  games.Activate();
}

void Achievements::SetButtons(bool usable) {
  if (engine::Button* b = btnLeardBoard.Get()) b->interactable = usable;
  if (engine::Button* b = btnLeardRanking.Get()) b->interactable = usable;
}

void Achievements::Login() {
  engine::GamesService& games = Service();
  // signed in already (by the platform, before the game started): that is a connection too,
  // or a new best would never reach the leaderboard
  if (games.IsAuthenticated()) {
    isConnectedToGooglePlayService = true;
    SetButtons(true);
    return;
  }
  // The answer may come after this object is gone, so the callback holds a Ref and gives up when
  // that yields null.
  engine::Ref<Achievements> self(this);
  games.Authenticate([self](bool success) {
    Achievements* a = self.Get();
    if (!a) return;
    a->isConnectedToGooglePlayService = success;
    a->SetButtons(success);
  });
}

bool Achievements::IsAuthenticated() { return Service().IsAuthenticated(); }

void Achievements::SaveRanking() {
  if (!IsAuthenticated() || !isConnectedToGooglePlayService) return;
  // The best is read from the save data at this moment, so a new record must be stored there
  // before this is called.
  const int64_t best = Savadata::Instance().GetDistance();
  engine::Log& log = world().log();
  Service().ReportScore(best, GameServiceIds::leaderboard_distance_leaderboard, [&log](bool success) {
    if (!success) log.Error("Incapaz de postar Distance");
  });
}

void Achievements::SaveDailyRanking(int64_t distance) {
  if (!IsAuthenticated() || !isConnectedToGooglePlayService) return;
  engine::Log& log = world().log();
  Service().ReportScore(distance, GameServiceIds::leaderboard_daily_leaderboard, [&log](bool success) {
    if (!success) log.Error("Incapaz de postar Daily");
  });
}

void Achievements::UnlockAchievements(std::string_view id) {
  if (!IsAuthenticated()) return;
  // Reports full progress in one go; with no callback given, a failure leaves no log line here,
  // unlike the score reports.
  Service().ReportProgress(id, 100.0, nullptr);
}

void Achievements::IncrementAchievements(std::string_view id, int steps) {
  if (!IsAuthenticated()) return;
  Service().IncrementAchievement(id, steps, nullptr);
}

void Achievements::ShowLeardBoard() {
  if (IsAuthenticated()) Service().ShowLeaderboardUI(GameServiceIds::leaderboard_distance_leaderboard);
}

void Achievements::ShowAchievements() {
  if (IsAuthenticated()) Service().ShowAchievementsUI();
}

void Achievements::ExitGPS() {
  if (IsAuthenticated()) Service().SignOut();
}
