/*
 * Checks how sign-in state decides which achievement and leaderboard reports reach the local games
 * service. Most tests build a small world in a chosen QA mode, run it so that delayed answers
 * arrive, send a fixed set of reports and read the service's own records back. The component's
 * connected flag and the service's authentication are checked separately because they can disagree
 * after a sign-out. The last test goes through a whole game scene instead, so there the report
 * comes from the game-over state change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/GameScene.h"
#include "services/Achievements.h"
#include "support/LocalServices.h"
#include "support/TestWorld.h"

namespace {

using engine::GamesQaMode;

// The games manager with its two menu buttons, the local service in a QA mode, and the stored
// best distance of the run that reports it.
struct Games {
  engine::World world{QuietWorld()};
  // Refers to a service reached through the world, so `world` has to stay declared above it:
  // members are initialized in declaration order.
  engine::LocalGamesService& service = LocalGames(world);
  engine::Button* board = nullptr;
  engine::Button* ranking = nullptr;
  Achievements* achievements = nullptr;

  explicit Games(GamesQaMode mode) {
    content::DefineGamesAccount(service);
    // The mode has to be in place before the holder wakes below: the signed-in test expects the
    // flag and buttons to be right without running a single frame.
    service.SetMode(mode);
    board = &world.CreateObject("btnLeardBoard").AddComponent<engine::Button>();
    ranking = &world.CreateObject("btnLeardRanking").AddComponent<engine::Button>();
    engine::GameObject& holder = world.CreateObject("Achievements");
    holder.SetActive(false);  // the designer's buttons are set before it first wakes
    achievements = &holder.AddComponent<Achievements>();
    achievements->btnLeardBoard = board;
    achievements->btnLeardRanking = ranking;
    holder.SetActive(true);
  }
  void Run(double seconds) { RunFor(world, seconds); }
  // Sends one report of each kind: a score, an unlock and a single step. SaveRanking takes no
  // distance, so the 250 is stored first, and the second of running time lets the answers come
  // back.
  void ReportEverything() {
    Savadata::Instance().SetDistance(250);
    achievements->SaveRanking();
    achievements->UnlockAchievements(GameServiceIds::achievement_coins_100);
    achievements->IncrementAchievements(GameServiceIds::achievement_book, 1);
    Run(1);
  }
};

TEST(Achievements, SignInDecidesTheButtonsAndTheConnectedFlag) {
  const struct {
    GamesQaMode mode;
    bool usable;
  } cases[] = {{GamesQaMode::Normal, true}, {GamesQaMode::SignedOut, false}, {GamesQaMode::Fails, false}};
  for (const auto& c : cases) {
    Games g(c.mode);
    EXPECT_TRUE(g.service.initialized());
    EXPECT_TRUE(g.service.debugLogging());
    EXPECT_TRUE(g.service.activeService());
    EXPECT_FALSE(g.achievements->isConnectedToGooglePlayService);  // the answer comes later
    g.Run(1);
    EXPECT_EQ(g.achievements->isConnectedToGooglePlayService, c.usable);
    EXPECT_EQ(g.board->interactable, c.usable);
    EXPECT_EQ(g.ranking->interactable, c.usable);
  }
}

TEST(Achievements, SignedOutEveryReportAndScreenIsDropped) {
  Games g(GamesQaMode::SignedOut);
  g.Run(1);
  g.ReportEverything();
  g.achievements->ShowAchievements();
  g.achievements->ShowLeardBoard();
  EXPECT_TRUE(g.service.profile().achievements.empty());
  EXPECT_TRUE(g.service.Scores(GameServiceIds::leaderboard_distance_leaderboard).empty());
  EXPECT_EQ(g.service.screen(), engine::LocalGamesService::Screen::None);
  // and signing in later sends none of them
  g.service.SetMode(GamesQaMode::Normal);
  // Login is called again after the mode changes, so an achievement report held back from the
  // signed-out time would have its chance to arrive in the next second.
  g.achievements->Login();
  g.Run(1);
  EXPECT_TRUE(g.service.IsAuthenticated());
  EXPECT_TRUE(g.service.profile().achievements.empty());
}

// Signed in by the platform before the game started, the player is connected from the start:
// a new best reaches the leaderboard as for one who signed in through the game.
TEST(Achievements, SignedInBeforeTheGameThePlayerIsConnectedAndEveryReportArrives) {
  Games g(GamesQaMode::SignedIn);
  EXPECT_TRUE(g.board->interactable);
  EXPECT_TRUE(g.ranking->interactable);
  EXPECT_TRUE(g.achievements->isConnectedToGooglePlayService);
  g.ReportEverything();
  const auto& board = g.service.Scores(GameServiceIds::leaderboard_distance_leaderboard);
  // An assertion that stops the test, since the next line indexes the first entry.
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].score, 250);
  // The whole list is compared, so the one step reported on the other achievement must count as
  // progress without unlocking it.
  EXPECT_EQ(g.service.UnlockedInOrder(), std::vector<std::string>{GameServiceIds::achievement_coins_100});
  EXPECT_EQ(g.service.profile().achievements.at(GameServiceIds::achievement_book).steps, 1);
  g.achievements->ShowLeardBoard();
  EXPECT_EQ(g.service.screen(), engine::LocalGamesService::Screen::Leaderboard);
  EXPECT_EQ(g.service.screenLeaderboard(), GameServiceIds::leaderboard_distance_leaderboard);
}

// A player who signs out can sign in again, however the first sign-in came about; the buttons
// stay usable and the reports arrive again.
TEST(Achievements, APlayerWhoSignedOutCanSignInAgain) {
  for (GamesQaMode mode : {GamesQaMode::SignedIn, GamesQaMode::Normal}) {
    SCOPED_TRACE(mode == GamesQaMode::SignedIn ? "signed in by the platform" : "signed in by the game");
    Games g(mode);
    g.Run(1);
    g.achievements->ExitGPS();
    ASSERT_FALSE(g.service.IsAuthenticated());
    g.achievements->Login();
    g.Run(1);
    // This is the check that proves the second sign-in, because the connected flag stays true
    // through a sign-out anyway.
    EXPECT_TRUE(g.service.IsAuthenticated());
    EXPECT_TRUE(g.achievements->isConnectedToGooglePlayService);
    EXPECT_TRUE(g.board->interactable);
    EXPECT_TRUE(g.ranking->interactable);
    g.ReportEverything();
    EXPECT_EQ(g.service.Scores(GameServiceIds::leaderboard_distance_leaderboard).size(), 1u);
  }
}

TEST(Achievements, AFailedLeaderboardReportIsLoggedAsAnError) {
  Games g(GamesQaMode::ReportsFail);
  g.Run(1);
  // Sign-in itself succeeds in this mode, so the error looked for below comes from the report and
  // not from a missing connection.
  ASSERT_TRUE(g.achievements->isConnectedToGooglePlayService);
  g.ReportEverything();
  bool logged = false;
  for (const auto& line : g.world.log().Lines())
    logged |= line.level == engine::LogLevel::Error && line.text == "Incapaz de postar Distance";
  EXPECT_TRUE(logged);
}

TEST(Achievements, SigningOutChangesNeitherTheFlagNorTheButtons) {
  Games g(GamesQaMode::Normal);
  g.Run(1);
  g.achievements->ExitGPS();
  EXPECT_FALSE(g.service.IsAuthenticated());
  // The flag records that a sign-in happened, not that a session is still open; code needing the
  // latter must ask the service.
  EXPECT_TRUE(g.achievements->isConnectedToGooglePlayService);
  EXPECT_TRUE(g.board->interactable);
  g.ReportEverything();  // signed out: dropped
  EXPECT_TRUE(g.service.profile().achievements.empty());
}

TEST(Achievements, ARunOf250OverABestOf180Reports250) {
  GameScene scene;
  ASSERT_TRUE(Achievements::Instance().isConnectedToGooglePlayService);
  // The old best must be stored before the game-over state is entered, so that the run's 250 is
  // measured against 180 and counts as a new best.
  Savadata::Instance().SetDistance(180);
  scene.game->distance = 250;
  scene.game->GameState(State::gameOver);
  scene.Run(1);
  const auto& board = LocalGames(scene.world).Scores(GameServiceIds::leaderboard_distance_leaderboard);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].score, 250);
  EXPECT_EQ(LocalGames(scene.world).UnlockedInOrder(), std::vector<std::string>{GameServiceIds::achievement_running_200m});
}

}  // namespace
