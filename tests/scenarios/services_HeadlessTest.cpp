// Advertising, the games service and the review prompt through the real headless executable,
// with the local services forced down each path by the QA options.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// The result refers into the snapshot passed in, so that snapshot has to outlive it. The const
// operator[] of nlohmann::json adds no missing key, so both keys must be present.
const Json& Ads(const Json& s) { return s["services"]["ads"]; }

// Compares the whole text of a line, not a part of it, and ignores the line's level.
bool Logged(const Json& s, const std::string& text) {
  for (const Json& line : s["log"])
    if (line["text"] == text) return true;
  return false;
}

// whether any snapshot of the run logged the line
bool LoggedAny(const std::vector<Json>& run, const std::string& text) {
  // Spares the caller from knowing which snapshot caught the line, as when the moment a video ends
  // differs from case to case.
  for (const Json& s : run)
    if (Logged(s, text)) return true;
  return false;
}

// The game overs fall at 2 and 4. The dump at 3.5 is 1.5 s after the first, past the one second
// delay, so an empty screen there means no advert followed it, not that one is still due. The
// dumps at 4.9 and 5.1 stand on either side of 5.0, when the second's advert is expected.
TEST(ServicesHeadless, EverySecondGameOverIsFollowedByAnInterstitialOneSecondLater) {
  const auto s = Snapshots("--ads ready",
                           "{\"at\":2,\"call\":\"GameManager.GameState\",\"args\":[\"gameOver\"]}\n"
                           "{\"at\":3.5,\"dump\":\"after the first\"}\n"
                           "{\"at\":4,\"call\":\"GameManager.GameState\",\"args\":[\"gameOver\"]}\n"
                           "{\"at\":4.9,\"dump\":\"0.9 s after the second\"}\n"
                           "{\"at\":5.1,\"dump\":\"1.1 s after the second\"}\n"
                           "{\"at\":5.2,\"call\":\"Ads.Finish\"}\n"
                           "{\"at\":5.3,\"dump\":\"closed\"}\n");
  // The script asks for four dumps and five snapshots come back: the run adds one of its own at
  // the end. The indexes below follow the script's dumps, so s[3] is "closed".
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(Ads(s[0])["showing"], nullptr);
  EXPECT_EQ(Ads(s[1])["showing"], nullptr);
  EXPECT_EQ(Ads(s[2])["showing"], "video");
  EXPECT_EQ(Ads(s[2])["banner"], "hidden");
  EXPECT_EQ(Ads(s[3])["showing"], nullptr);
}

// Each row plays the same script in a fresh run and differs only in how the video ends: by itself,
// by a QA call at 2.5 while it shows, or by the --ads option. The banner has to be up at 1.6 and
// gone at 2, once the video has been asked for at 1.7.
TEST(ServicesHeadless, TheBannerComesWhenReadyAndARewardedVideoReportsHowItEnded) {
  const struct {
    const char* args;
    const char* qa;  // "" lets the video run to its end
    const char* outcome;
  } cases[] = {{"", "", "rewarded video: success"},
               {"", "Ads.Skip", "rewarded video: skipped"},
               {"", "Ads.Fail", "rewarded video: failed"},
               {"--ads skip", "", "rewarded video: skipped"},
               {"--ads fail", "", "rewarded video: failed"}};
  for (const auto& c : cases) {
    // The "loading" dump has no check of its own, but it holds index 0 and its log is searched
    // with the others. Removing it would shift every index below and the expected count of five.
    std::string script =
        "{\"at\":0.1,\"call\":\"AdsManager.ShowBanner\"}\n"
        "{\"at\":0.5,\"dump\":\"loading\"}\n"
        "{\"at\":1.6,\"dump\":\"ready\"}\n"
        "{\"at\":1.7,\"call\":\"AdsManager.ShowRewardedAd\"}\n"
        "{\"at\":2,\"dump\":\"asked\"}\n";
    // Looks at the first character, so an empty qa adds no line. It goes in before the last dump
    // to keep the script's times rising.
    if (*c.qa) script += std::string("{\"at\":2.5,\"call\":\"") + c.qa + "\"}\n";
    script += "{\"at\":7.5,\"dump\":\"over\"}\n";
    const auto s = Snapshots(c.args, script);
    ASSERT_EQ(s.size(), 5u) << c.args << c.qa;
    EXPECT_EQ(Ads(s[1])["banner"], "shown") << c.args << c.qa;
    EXPECT_TRUE(LoggedAny(s, "Show banner")) << c.args << c.qa;
    EXPECT_EQ(Ads(s[2])["banner"], "hidden") << c.args << c.qa;
    EXPECT_TRUE(LoggedAny(s, c.outcome)) << c.args << c.qa;
    EXPECT_EQ(Ads(s[3])["showing"], nullptr) << c.args << c.qa;
  }
  // An advert that never becomes ready is not reported as a failed one: five seconds after the
  // request the log still has no such line.
  const auto never = Snapshots("--ads unready", "{\"at\":5,\"call\":\"AdsManager.ShowRewardedAd\"}\n{\"at\":10,\"dump\":\"x\"}\n");
  EXPECT_EQ(Ads(never[0])["banner"], "hidden");
  EXPECT_EQ(Ads(never[0])["ready"]["rewardedVideo"], false);
  EXPECT_FALSE(Logged(never[0], "rewarded video: failed"));
}

// RunHeadless is used where the run is meant to be refused, since the checks need the exit code
// and the error text instead of snapshots. A script line that cannot be carried out and an option
// value that is not known both end with code 2.
TEST(ServicesHeadless, AnEndingQaCallWithNoAdvertShowingNamesItsLine) {
  const HeadlessRun run = RunHeadless("", "{\"at\":0.5,\"call\":\"Ads.Finish\"}\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("line 1"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no advert is showing"), std::string::npos) << run.err;
  const HeadlessRun bad = RunHeadless("--ads sometimes", "");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("--ads takes"), std::string::npos) << bad.err;
}

// From the menu into a run the player leaves alone, which ends at the first curve, about 15.5 s
// in with the default seed; the game-over panel is up by 17.
const char* const kRunToGameOver =
    "{\"at\":3,\"press\":\"btnPlay\"}\n"
    "{\"at\":3.5,\"press\":\"btnTutor\"}\n"
    "{\"at\":4.5,\"press\":\"btnPlay\"}\n"
    "{\"at\":17,\"dump\":\"game over\"}\n";

bool ScreenUp(const Json& s, const std::string& screen) {
  for (const Json& p : s["services"]["screens"])
    if (p == screen) return true;
  return false;
}

// Panels of the game's own interface are listed under "ui", apart from the service screens that
// ScreenUp searches.
bool PanelUp(const Json& s, const std::string& panel) {
  for (const Json& p : s["ui"]["panels"])
    if (p == panel) return true;
  return false;
}

TEST(ServicesHeadless, AWatchedVideoContinuesTheRunAndASkippedOneKeepsThePanelWithTheBannerBack) {
  // kRunToGameOver is a pointer, not a literal, so it has to become a std::string before the rest
  // can be added. Its own dump takes index 0, which puts the dumps added here at 1 and 2.
  const auto watched = Snapshots("", std::string(kRunToGameOver) +
                                         "{\"at\":17.1,\"press\":\"btnVideo\"}\n"
                                         "{\"at\":17.5,\"dump\":\"video\"}\n"
                                         "{\"at\":23,\"dump\":\"after\"}\n");
  // These two stop the test at once, because the video button only means something with the run
  // over and its panel up.
  ASSERT_EQ(watched[0]["state"], "gameOver");
  ASSERT_TRUE(PanelUp(watched[0], "pl_gameOver"));
  EXPECT_EQ(Ads(watched[1])["showing"], "rewardedVideo");
  EXPECT_EQ(Ads(watched[1])["banner"], "hidden");
  EXPECT_EQ(watched[2]["state"], "playing");
  EXPECT_EQ(watched[2]["runner"]["isAlive"], true);
  EXPECT_FALSE(PanelUp(watched[2], "pl_gameOver"));
  EXPECT_EQ(Ads(watched[2])["banner"], "shown");

  const auto skipped = Snapshots("", std::string(kRunToGameOver) +
                                         "{\"at\":17.1,\"press\":\"btnVideo\"}\n"
                                         "{\"at\":18,\"press\":\"btnAdSkip\"}\n"
                                         "{\"at\":19,\"dump\":\"after\"}\n");
  // The skip is pressed 0.9 s after the video was asked for, and the state a second later must
  // still be the one from before the video.
  EXPECT_EQ(skipped[1]["state"], "gameOver");
  EXPECT_TRUE(PanelUp(skipped[1], "pl_gameOver"));
  EXPECT_EQ(Ads(skipped[1])["showing"], nullptr);
  EXPECT_EQ(Ads(skipped[1])["banner"], "shown");
}

// A press on a covered control is not silently dropped: it ends the whole run with code 2 and
// names the script line, the second one in this case.
TEST(ServicesHeadless, TheControlsUnderAnAdvertTakeNoTouch) {
  const HeadlessRun run = RunHeadless("--ads ready",
                                      "{\"at\":3,\"call\":\"AdsManager.ShowStandardAd\"}\n"
                                      "{\"at\":3.5,\"press\":\"btnPlay\"}\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("covered"), std::string::npos) << run.err;
}

TEST(ServicesHeadless, TheShopsVideoPaysItsDiamonds) {
  const auto s = Snapshots("",
                           "{\"at\":3,\"dump\":\"menu\"}\n"
                           "{\"at\":3.1,\"press\":\"btnShop\"}\n"
                           "{\"at\":3.6,\"press\":\"btnShopVideo\"}\n"
                           "{\"at\":4,\"dump\":\"watching\"}\n"
                           "{\"at\":9.5,\"dump\":\"paid\"}\n");
  // Taken from the run itself, so the test depends neither on the starting balance nor on the size
  // of the reward.
  const int before = s[0]["settings"]["diamont"];
  EXPECT_EQ(Ads(s[1])["showing"], "rewardedVideo");
  // Nothing is paid while the video is still showing; the diamonds come only with its end, which
  // the dump at 9.5 leaves 5.9 s for.
  EXPECT_EQ(s[1]["settings"]["diamont"], before);
  EXPECT_GT(s[2]["settings"]["diamont"].get<int>(), before);
  // The text must match exactly, accent included, so this source and the log need the same
  // encoding.
  EXPECT_TRUE(Logged(s[2], "Ganha prêmio"));
  EXPECT_EQ(Ads(s[2])["banner"], "shown");
}

TEST(ServicesHeadless, TheMenusTwoButtonsOpenTheGamesScreensAndBackClosesThem) {
  const auto s = Snapshots("",
                           "{\"at\":3,\"press\":\"btnAchievements\"}\n"
                           "{\"at\":3.3,\"dump\":\"achievements\"}\n"
                           "{\"at\":3.4,\"press\":\"btnAchievementsBack\"}\n"
                           "{\"at\":3.6,\"press\":\"btnLeaderboard\"}\n"
                           "{\"at\":3.9,\"dump\":\"leaderboard\"}\n"
                           "{\"at\":4,\"press\":\"btnLeaderboardBack\"}\n"
                           "{\"at\":4.2,\"dump\":\"menu\"}\n");
  EXPECT_EQ(s[0]["services"]["games"]["screen"], "achievements");
  EXPECT_TRUE(ScreenUp(s[0], "gamesAchievements"));
  EXPECT_EQ(s[1]["services"]["games"]["screen"], "leaderboard");
  EXPECT_TRUE(ScreenUp(s[1], "gamesLeaderboard"));
  // Comparing the whole list shows that both screens have closed and that only the banner is left.
  EXPECT_EQ(s[2]["services"]["screens"], Json::array({"adBanner"}));
  EXPECT_EQ(s[2]["services"]["games"]["screen"], nullptr);

  // turned down at sign-in, the buttons stay unusable
  const HeadlessRun out = RunHeadless("--games signed-out", "{\"at\":3,\"press\":\"btnAchievements\"}\n");
  EXPECT_EQ(out.exitCode, 2);
  EXPECT_NE(out.err.find("btnAchievements"), std::string::npos) << out.err;
}

// One script serves every mode, so the differences come from the --games option alone. The
// distance of 250 is past the 200 m achievement and also becomes the score that the game over
// posts.
TEST(ServicesHeadless, SignInAndReportsFollowTheGamesOption) {
  const std::string script =
      "{\"at\":2,\"call\":\"Achievements.UnlockAchievements\",\"args\":[\"achievement_coins_100\"]}\n"
      "{\"at\":2,\"call\":\"Achievements.IncrementAchievements\",\"args\":[\"achievement_book\",1]}\n"
      "{\"at\":2,\"call\":\"GameManager.addDistance\",\"args\":[250]}\n"
      "{\"at\":2,\"call\":\"GameManager.GameState\",\"args\":[\"gameOver\"]}\n"
      "{\"at\":3,\"dump\":\"reported\"}\n";
  // Plain auto copies the JSON out. A reference would dangle, because the vector that Snapshots
  // returns is gone at the end of this statement.
  const auto normal = Snapshots("", script)[0]["services"]["games"];
  EXPECT_EQ(normal["signedIn"], true);
  EXPECT_EQ(normal["connected"], true);
  // Array equality counts order too: the achievement unlocked by the direct call comes before the
  // one earned by distance.
  EXPECT_EQ(normal["unlocked"], Json::array({"achievement_coins_100", "achievement_running_200m"}));
  EXPECT_EQ(normal["increments"]["achievement_book"], 1);
  ASSERT_EQ(normal["leaderboard"].size(), 1u);
  EXPECT_EQ(normal["leaderboard"][0]["score"], 250);
  EXPECT_EQ(normal["leaderboard"][0]["date"], "1 Jan 2026");

  for (const char* mode : {"signed-out", "fails"}) {
    const auto out = Snapshots(std::string("--games ") + mode, script)[0]["services"]["games"];
    EXPECT_EQ(out["signedIn"], false) << mode;
    EXPECT_EQ(out["connected"], false) << mode;
    EXPECT_EQ(out["unlocked"], Json::array()) << mode;
    // The entry is there with a count of 0 even when nothing could be reported.
    EXPECT_EQ(out["increments"]["achievement_book"], 0) << mode;
    EXPECT_EQ(out["leaderboard"], Json::array()) << mode;
  }
  // signed in by the platform before the game: connected, and the new best is posted
  const auto before = Snapshots("--games signed-in", script)[0]["services"]["games"];
  EXPECT_EQ(before["connected"], true);
  EXPECT_EQ(before["unlocked"], Json::array({"achievement_coins_100", "achievement_running_200m"}));
  ASSERT_EQ(before["leaderboard"].size(), 1u);
  EXPECT_EQ(before["leaderboard"][0]["score"], 250);

  const auto failing = Snapshots("--games reports-fail", script)[0];
  bool error = false;
  // Level and text must match on the same entry, which Logged cannot check.
  for (const Json& line : failing["log"]) error |= line["level"] == "error" && line["text"] == "Incapaz de postar Distance";
  EXPECT_TRUE(error);
}

// The data folder is the only thing the six runs share, so the count of starts must be saved and
// read back by each new process. The order of the runs matters: an extra start on this folder
// would bring the card early.
TEST(ServicesHeadless, TheReviewCardComesOnTheFifthStartCountedAcrossRunsOnOneDataFolder) {
  TempFolder folder("review-scenario");
  const std::string args = "--seconds 2 --data-dir " + folder.path().string();
  for (int start = 1; start <= 4; ++start) {
    const Json s = Snapshots(args, "")[0];
    EXPECT_EQ(s["settings"]["rate"], start);
    EXPECT_EQ(s["services"]["review"]["requested"], 0) << start;
    EXPECT_EQ(s["services"]["review"]["shown"], false) << start;
  }
  // The dump at 1.5 sees the card before the answer at 1.6. fifth[1] is the snapshot the run adds
  // at its end, so it shows the state after the answer.
  const auto fifth = Snapshots(args, "{\"at\":1.5,\"dump\":\"card\"}\n{\"at\":1.6,\"call\":\"Review.Rate\",\"args\":[4]}\n");
  EXPECT_EQ(fifth[0]["settings"]["rate"], 5);
  EXPECT_EQ(fifth[0]["services"]["review"]["requested"], 1);
  EXPECT_EQ(fifth[0]["services"]["review"]["shown"], true);
  EXPECT_EQ(fifth[1]["services"]["review"]["shown"], false);
  EXPECT_EQ(fifth[1]["services"]["review"]["answer"], 4);
  const Json sixth = Snapshots(args, "")[0];
  // The number of requests starts from zero in each run, unlike the answer, which lasts from one
  // run to the next.
  EXPECT_EQ(sixth["services"]["review"]["requested"], 0);
  EXPECT_EQ(sixth["services"]["review"]["answer"], 4);  // kept by the store, unused by the game
}

}  // namespace
