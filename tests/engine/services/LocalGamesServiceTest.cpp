/*
 * Drives a LocalGamesService by hand, with a settable clock and frame steps in place of real time,
 * and checks sign-in, reports, toasts, scores, the saved profile and the screens. Answers come
 * through Pump, so a test that needs one goes through Ask, which pumps a second of frames; a test
 * that passes nullptr reads the service's state straight after the call. The restart test builds
 * several Games in turn on one path, so that a later one loads what an earlier one left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/LocalGamesService.h"
#include "engine/storage/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

using engine::GamesQaMode;
using engine::LocalGamesService;

constexpr double kFrame = 1.0 / 60;

// A Games must stay where it was built: the clock given to the service captures this to read now.
struct Games {
  engine::Log log;
  std::optional<LocalGamesService> games;
  // Seconds since 1970, here midnight UTC at the start of 1 Jan 2026, so adding 86400 moves the
  // service to 2 Jan 2026.
  int64_t now = 1767225600;
  explicit Games(std::string path = "", GamesQaMode mode = GamesQaMode::Normal) {
    log.echoToStderr = false;
    // Built only once the log has stopped echoing, so what the service logs while it starts stays
    // out of stderr.
    games.emplace(log, std::move(path));
    games->SetClock([this] { return now; });
    games->SetMode(mode);
    // The last value is the number of steps: coins, with 0, unlocks through ReportProgress, while
    // books takes increments and unlocks at 3.
    games->DefineAchievement({"coins", "Coins", "Collect coins.", "coin", 0});
    games->DefineAchievement({"books", "Books", "Pick up books.", "book", 3});
    games->DefineLeaderboard({"distance", "Best distance", "m"});
  }
  void Run(double seconds) {
    // The 1e-9 absorbs rounding in the summed t: Run(1) makes 60 calls even if sixty additions of
    // 1/60 land a hair below 1.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) games->Pump(kFrame);
  }
  // what the service answered, once its answer has come
  std::optional<bool> Ask(const std::function<void(LocalGamesService::Answer)>& call) {
    // Stays empty if no answer comes within the second. Empty equals neither true nor false, so a
    // caller expecting a refusal fails instead of passing by accident.
    std::optional<bool> answer;
    call([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    Run(1);
    return answer;
  }
};

TEST(LocalGamesService, SignInSucceedsOrIsTurnedDownOrFailsAsQaSays) {
  const struct {
    GamesQaMode mode;
    // before is the state with no call made yet; answer is both what Authenticate reports and the
    // state it leaves.
    bool before, answer;
  } cases[] = {{GamesQaMode::Normal, false, true},
               {GamesQaMode::SignedIn, true, true},
               {GamesQaMode::SignedOut, false, false},
               {GamesQaMode::Fails, false, false}};
  for (const auto& c : cases) {
    Games g("", c.mode);
    EXPECT_EQ(g.games->IsAuthenticated(), c.before);
    EXPECT_EQ(g.Ask([&](auto a) { g.games->Authenticate(a); }), c.answer);
    EXPECT_EQ(g.games->IsAuthenticated(), c.answer);
    // signed out, the player may sign in again, even one the platform had signed in
    g.games->SignOut();
    EXPECT_EQ(g.Ask([&](auto a) { g.games->Authenticate(a); }), c.answer);
    EXPECT_EQ(g.games->IsAuthenticated(), c.answer);
  }
}

TEST(LocalGamesService, SignedOutEveryReportIsRefusedAndNothingIsKept) {
  Games g("", GamesQaMode::SignedOut);
  EXPECT_EQ(g.Ask([&](auto a) { g.games->ReportProgress("coins", 100, a); }), false);
  EXPECT_EQ(g.Ask([&](auto a) { g.games->IncrementAchievement("books", 1, a); }), false);
  EXPECT_EQ(g.Ask([&](auto a) { g.games->ReportScore(250, "distance", a); }), false);
  // This call takes no callback, so its refusal can only be seen in the screen staying None.
  g.games->ShowAchievementsUI();
  EXPECT_EQ(g.games->screen(), LocalGamesService::Screen::None);
  EXPECT_TRUE(g.games->profile().achievements.empty());
  EXPECT_TRUE(g.games->Scores("distance").empty());
}

TEST(LocalGamesService, IncrementsStopAtTheirStepsAndUnlockOnceWithTheDate) {
  Games g("", GamesQaMode::SignedIn);
  EXPECT_EQ(g.Ask([&](auto a) { g.games->IncrementAchievement("books", 2, a); }), true);
  EXPECT_TRUE(g.games->UnlockedInOrder().empty());
  g.now += 86400;
  // 2 + 5 would be 7, but the count stops at 3 and the unlock takes this day's date. The increment
  // after it must add neither a step nor a second toast.
  g.games->IncrementAchievement("books", 5, nullptr);
  g.games->IncrementAchievement("books", 1, nullptr);
  const auto& books = g.games->profile().achievements.at("books");
  EXPECT_EQ(books.steps, 3);
  EXPECT_TRUE(books.unlocked);
  EXPECT_EQ(engine::DateText(books.unlockedAt), "2 Jan 2026");
  EXPECT_EQ(g.games->pendingToasts(), std::vector<std::string>{"books"});
  // a plain achievement is not incremented, an unknown one is refused
  EXPECT_EQ(g.Ask([&](auto a) { g.games->IncrementAchievement("coins", 1, a); }), false);
  EXPECT_EQ(g.Ask([&](auto a) { g.games->ReportProgress("nope", 100, a); }), false);
  EXPECT_EQ(g.Ask([&](auto a) { g.games->ReportProgress("coins", 100, a); }), true);
  // coins was defined first, so this is not the order of definition. Both were unlocked at the
  // same now, so their dates alone could not decide it.
  EXPECT_EQ(g.games->UnlockedInOrder(), (std::vector<std::string>{"books", "coins"}));
}

TEST(LocalGamesService, TheToastTakesUnlocksOldestFirstAndTheProfileHoldsOnlyWhatProgressed) {
  Games g("", GamesQaMode::SignedIn);
  g.games->IncrementAchievement("books", 1, nullptr);
  EXPECT_EQ(g.games->profile().achievements.size(), 1u) << "coins has had no progress";
  EXPECT_EQ(g.games->profile().achievements.at("books").steps, 1);
  g.games->ReportProgress("coins", 100, nullptr);
  // 1 + 2 reaches the three steps, so books unlocks after coins although it made progress first.
  g.games->IncrementAchievement("books", 2, nullptr);
  std::string id = "what the toast showed before";
  ASSERT_TRUE(g.games->TakeToast(id));
  EXPECT_EQ(id, "coins");
  EXPECT_EQ(g.games->pendingToasts(), std::vector<std::string>{"books"});
  ASSERT_TRUE(g.games->TakeToast(id));
  EXPECT_EQ(id, "books");
  // With nothing left to show, TakeToast returns false and leaves id as it was.
  EXPECT_FALSE(g.games->TakeToast(id));
  EXPECT_EQ(id, "books");
  EXPECT_EQ(g.games->profile().achievements.at("books").steps, 3);
  EXPECT_TRUE(g.games->profile().achievements.at("coins").unlocked);
}

TEST(LocalGamesService, TheLeaderboardKeepsTheBestScoresFirstWithTheirDates) {
  Games g("", GamesQaMode::SignedIn);
  for (int64_t s : {180, 250, 90, 250, 400}) {
    g.games->ReportScore(s, "distance", nullptr);
    // Gives the two scores of 250 different dates, 60 and 180 seconds after the start, so the tie
    // between them can be checked.
    g.now += 60;
  }
  for (int i = 0; i < 10; ++i) g.games->ReportScore(10, "distance", nullptr);
  const auto& board = g.games->Scores("distance");
  ASSERT_EQ(board.size(), LocalGamesService::kScoresKept);
  EXPECT_EQ(board[0].score, 400);
  EXPECT_EQ(board[1].score, 250);
  EXPECT_LT(board[1].at, board[2].at);  // the first 250 stays ahead of the later one
  EXPECT_EQ(board[3].score, 180);
  EXPECT_EQ(g.Ask([&](auto a) { g.games->ReportScore(1, "elsewhere", a); }), false);

  Games failing("", GamesQaMode::ReportsFail);
  // A signed-out service refuses reports too, so signing in comes first; otherwise the refusal
  // would say nothing about this mode.
  failing.Ask([&](auto a) { failing.games->Authenticate(a); });
  EXPECT_EQ(failing.Ask([&](auto a) { failing.games->ReportScore(250, "distance", a); }), false);
}

TEST(LocalGamesService, TheProfileSurvivesARestartAndAnUnreadableOneIsKeptAside) {
  TempFolder folder("games-profile");
  const std::string path = (folder / "games-profile.json").string();
  {
    Games g(path, GamesQaMode::SignedIn);
    g.games->IncrementAchievement("books", 2, nullptr);
    g.games->ReportScore(250, "distance", nullptr);
  }
  {
    // Never signed in, yet it shows the saved steps and scores: loading the profile does not wait
    // for Authenticate.
    Games again(path);
    EXPECT_EQ(again.games->profile().achievements.at("books").steps, 2);
    ASSERT_EQ(again.games->Scores("distance").size(), 1u);
    EXPECT_EQ(again.games->Scores("distance")[0].score, 250);
  }
  {
    // Overwrites the good profile with JSON that breaks off inside an array.
    std::ofstream(path, std::ios::trunc) << "{\"format\":\"brimvault-games-profile\",\"achievements\":[";
  }
  Games broken(path, GamesQaMode::SignedIn);
  EXPECT_TRUE(broken.games->profile().achievements.empty());
  EXPECT_TRUE(broken.log.Contains("kept as"));
  ASSERT_TRUE(engine::AtomicFile::Exists(path + ".unreadable"));
  EXPECT_EQ(engine::AtomicFile::Read(path + ".unreadable")->substr(0, 10), "{\"format\":");
  broken.games->ReportScore(300, "distance", nullptr);
  // broken is still alive here, so its score must have reached the file during the report and not
  // on destruction. One entry means the earlier 250 did not come back.
  Games fresh(path);
  EXPECT_EQ(fresh.games->Scores("distance").size(), 1u);
}

TEST(LocalGamesService, TheScreensOpenOnlySignedInAndSignOutClosesThem) {
  Games g("", GamesQaMode::SignedIn);
  g.games->ShowLeaderboardUI("distance");
  EXPECT_EQ(g.games->screen(), LocalGamesService::Screen::Leaderboard);
  g.games->CloseScreen();
  g.games->ShowAchievementsUI();
  EXPECT_EQ(g.games->screen(), LocalGamesService::Screen::Achievements);
  // The achievements screen is still open at this point, so the None below is the work of SignOut.
  g.games->SignOut();
  EXPECT_FALSE(g.games->IsAuthenticated());
  EXPECT_EQ(g.games->screen(), LocalGamesService::Screen::None);
}

TEST(GamesProfile, DatesReadAsDayMonthYear) {
  EXPECT_EQ(engine::DateText(0), "1 Jan 1970");
  EXPECT_EQ(engine::DateText(1767225600), "1 Jan 2026");
  EXPECT_EQ(engine::DateText(1798156800 - 1), "24 Dec 2026");  // 23:59:59 of 24 Dec
  // 2000 is divisible by 100 but also by 400, so it does have a 29 February.
  EXPECT_EQ(engine::DateText(951782400), "29 Feb 2000");
}

}  // namespace
