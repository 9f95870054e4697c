/*
 * Plays the whole game and checks the screens its services lay over it: adverts, achievements,
 * leaderboards and the review card. Each test builds its own scene, asks a service for something,
 * lets the game run on so the screens can answer, then looks up objects by name and reads their
 * text, colour or presence. Presses go straight to a named button's own Press, with no touch
 * position involved. The running time between a request and its check matters, since most of the
 * screens are read a fraction of a second after the call that changes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ServicesContent.h"
#include "services/ServicesScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "services/AdsManager.h"
#include "support/LocalServices.h"
#include "ui/Localization.h"

namespace {

// The whole game a second after start-up, with the services' screens over it.
struct Screens : GameScene {
  // Initialised after the GameScene base, so the world is already built when it is searched. The
  // result is dereferenced unchecked: a scene without this component cannot be used here.
  ServicesScreens& screens = *world.FindObjectOfType<ServicesScreens>();
  // Throws instead of returning null, so a missing object ends the test with its name in the
  // failure. Text reads and presses both come through here; Shown is the one to use where absence
  // is a valid answer.
  engine::GameObject& Object(const char* name) {
    engine::GameObject* o = world.Find(name);
    if (!o) throw std::runtime_error(std::string("no active ") + name);
    return *o;
  }
  bool Shown(const char* name) { return world.Find(name) != nullptr; }
  // Hands back the button's own verdict: false means the object was found but refused the press,
  // while an object that isn't found throws.
  bool Press(const char* name) { return Object(name).GetComponent<engine::Button>()->Press(); }
};

TEST(ServicesScreens, TheBannerShowsBetweenAdvertsAndTheInterstitialClosesFromTwoSeconds) {
  Screens s;
  s.Run(2);  // the loading screen ends in the menu and asks for the banner
  EXPECT_TRUE(s.Shown("pl_menu"));
  EXPECT_TRUE(s.Shown("adBanner"));
  AdsManager::ShowStandardAd();
  s.Run(0.1);
  EXPECT_FALSE(s.Shown("adBanner"));
  EXPECT_TRUE(s.Shown("adInterstitial"));
  EXPECT_FALSE(s.Shown("btnAdClose"));
  // The readings fit a count from five rounded up: 0.1 s in, 4.9 s left shows as 5; at 2.1 s, 2.9
  // s left shows as 3.
  EXPECT_EQ(s.Object("adCountdown_text").GetComponent<engine::Text>()->text, "5");
  s.Run(2);
  EXPECT_EQ(s.Object("adCountdown_text").GetComponent<engine::Text>()->text, "3");
  ASSERT_TRUE(s.Shown("btnAdClose"));
  EXPECT_TRUE(s.Press("btnAdClose"));
  s.Run(0.1);
  EXPECT_FALSE(s.Shown("adInterstitial"));
  EXPECT_FALSE(s.Shown("adBanner"));  // an interstitial brings no banner back
}

TEST(ServicesScreens, TheRewardedVideosBarFillsAndItsSkipControlEndsItAsSkipped) {
  Screens s;
  std::string outcome;
  // Each callback writes a different word, so the one string tells which ending was reported, and
  // stays empty if none was.
  AdsManager::ShowRewardedAd([&] { outcome = "success"; }, [&] { outcome = "skipped"; }, [&] { outcome = "failed"; });
  s.Run(2.5);
  ASSERT_TRUE(s.Shown("adRewarded"));
  // The bar fills by moving its right anchor, so anchorMax.x is the filled share: 2.5 s of 5 s
  // gives 0.5. The tolerance of 0.05 allows a quarter of a second either way, and the 2.5 s left
  // reads as 3.
  const float fill = s.Object("adRewarded_bar_fill").GetComponent<engine::RectTransform>()->anchorMax.x;
  EXPECT_NEAR(fill, 0.5f, 0.05f);
  EXPECT_EQ(s.Object("adRewarded_seconds").GetComponent<engine::Text>()->text, "Reward in 3 s");
  EXPECT_TRUE(s.Press("btnAdSkip"));
  s.Run(0.1);
  EXPECT_EQ(outcome, "skipped");
  EXPECT_FALSE(s.Shown("adRewarded"));
}

TEST(ServicesScreens, TheAchievementsScreenShowsDatesAndProgressAndTheToastComesAndGoes) {
  Screens s;
  engine::LocalGamesService& games = LocalGames(s.world);
  // Midnight UTC on 1 January 2026 in Unix seconds, set before the unlock so that the date in the
  // status line is known.
  games.SetClock([] { return int64_t{1767225600}; });
  Achievements::Instance().UnlockAchievements(GameServiceIds::achievement_coins_100);
  for (int i = 0; i < 3; ++i) Achievements::Instance().IncrementAchievements(GameServiceIds::achievement_book, 1);
  s.Run(0.2);
  ASSERT_TRUE(s.screens.toastShowing());
  EXPECT_EQ(s.Object("achievementToast_name").GetComponent<engine::Text>()->text, "Pocket Change");
  // The toast has already been up for part of the 0.2 s run above, so its full length from here
  // carries past its end.
  s.Run(ServicesScreens::kToastIn + ServicesScreens::kToastStay + ServicesScreens::kToastOut);
  EXPECT_FALSE(s.Shown("achievementToast"));

  Achievements::Instance().ShowAchievements();
  s.Run(0.1);
  ASSERT_TRUE(s.Shown("gamesAchievements"));
  EXPECT_EQ(s.Object("achievement0_status").GetComponent<engine::Text>()->text, "Unlocked 1 Jan 2026");
  EXPECT_EQ(s.Object("achievement1_status").GetComponent<engine::Text>()->text, "Locked");
  // Three single steps add up in the row, yet a part-done achievement leaves the unlocked count at
  // 1.
  EXPECT_EQ(s.Object("achievement13_status").GetComponent<engine::Text>()->text, "3 / 50");
  EXPECT_EQ(s.Object("gamesAchievements_count").GetComponent<engine::Text>()->text, "1 / 15 unlocked");
  EXPECT_TRUE(s.Press("btnAchievementsBack"));
  s.Run(0.1);
  EXPECT_FALSE(s.Shown("gamesAchievements"));
}

TEST(ServicesScreens, TheLeaderboardListsTheBestRunsBestFirst) {
  Screens s;
  Achievements::Instance().ShowLeardBoard();
  s.Run(0.1);
  ASSERT_TRUE(s.Shown("gamesLeaderboard"));
  EXPECT_TRUE(s.Shown("gamesLeaderboard_empty"));
  EXPECT_TRUE(s.Press("btnLeaderboardBack"));
  // The shorter run is saved first, so a list in order of arrival would fail the check below.
  // SaveRanking takes no distance, hence the SetDistance before it.
  for (int d : {180, 250}) {
    Savadata::Instance().SetDistance(d);
    Achievements::Instance().SaveRanking();
  }
  s.Run(0.5);
  Achievements::Instance().ShowLeardBoard();
  s.Run(0.1);
  EXPECT_FALSE(s.Shown("gamesLeaderboard_empty"));
  EXPECT_EQ(s.Object("score0_score").GetComponent<engine::Text>()->text, "250 m");
  EXPECT_EQ(s.Object("score1_score").GetComponent<engine::Text>()->text, "180 m");
  EXPECT_FALSE(s.Shown("score2"));
}

// The menu's control opens the distance board; the screen's tabs turn it to the daily run's
// board and back, each with its own title and scores, in the language in use.
TEST(ServicesScreens, TheLeaderboardsTabsShowTheDailyBoardWithItsOwnTitle) {
  Screens s;
  const auto text = [&](const char* name) { return s.Object(name).GetComponent<engine::Text>()->text; };
  // the open board's tab wears the amber face, the other the slate one
  const auto lit = [&](const char* tab) { return s.Object(tab).GetComponent<engine::Image>()->color.r > 0.6f; };
  Savadata::Instance().SetDistance(250);
  Achievements::Instance().SaveRanking();
  Achievements::Instance().ShowLeardBoard();
  s.Run(0.5);
  ASSERT_TRUE(s.Shown("gamesLeaderboard"));
  EXPECT_EQ(text("gamesLeaderboard_title"), "Best distance");
  EXPECT_EQ(text("score0_score"), "250 m");
  // the daily board holds no day yet: it says how to set one
  EXPECT_TRUE(s.Press("btnBoardDaily"));
  s.Run(0.1);
  EXPECT_EQ(text("gamesLeaderboard_title"), "Daily run");
  EXPECT_FALSE(s.Shown("score0"));
  EXPECT_EQ(text("gamesLeaderboard_emptyText"), "Play the daily run to set the day's best.");
  EXPECT_TRUE(lit("btnBoardDaily"));
  EXPECT_FALSE(lit("btnBoardDistance"));
  // Saved while the daily board is open, then read after switching away and back. The two boards
  // must not mix: 250 still leads the distance board, and the daily one holds 180 alone.
  Achievements::Instance().SaveDailyRanking(180);
  EXPECT_TRUE(s.Press("btnBoardDistance"));
  s.Run(0.5);
  EXPECT_TRUE(lit("btnBoardDistance"));
  EXPECT_FALSE(lit("btnBoardDaily"));
  EXPECT_EQ(text("score0_score"), "250 m");
  EXPECT_TRUE(s.Press("btnBoardDaily"));
  s.Run(0.1);
  EXPECT_EQ(text("score0_score"), "180 m");
  EXPECT_FALSE(s.Shown("score1"));
  // shown again after the back control, and in another language, it keeps its board's title
  EXPECT_TRUE(s.Press("btnLeaderboardBack"));
  s.Run(0.1);
  s.world.Get<Localization>().Choose(1 + static_cast<int>(Language::Portuguese));
  Achievements::Instance().ShowLeardBoard();
  s.Run(0.1);
  // The screen was closed on the daily board, but opening it again starts from the distance board.
  EXPECT_EQ(text("gamesLeaderboard_title"), "Melhor distância");
  EXPECT_TRUE(s.Press("btnBoardDaily"));
  s.Run(0.1);
  EXPECT_EQ(text("gamesLeaderboard_title"), "Corrida diária");
  // Here the language changes with the screen open, and the title must follow without a tab press
  // or reopening.
  s.world.Get<Localization>().Choose(1 + static_cast<int>(Language::German));
  s.Run(0.1);
  EXPECT_EQ(text("gamesLeaderboard_title"), "Tageslauf");
}

TEST(ServicesScreens, TheReviewCardSubmitsOnlyOnceAStarIsChosen) {
  Screens s;
  engine::LocalReviewService& review = LocalReview(s.world);
  auto client = review.CreateClient();
  std::string token;
  // The token comes through the callback, so the game runs for a second before the launch that
  // needs it.
  client->RequestReviewFlow([&](engine::ReviewRequest r) { token = r.token; });
  s.Run(1);
  client->LaunchReviewFlow(token, nullptr);
  s.Run(0.1);
  ASSERT_TRUE(s.Shown("reviewCard"));
  EXPECT_FALSE(s.Press("btnReviewSubmit"));
  EXPECT_TRUE(s.Press("btnReviewStar4"));
  s.Run(0.05);
  EXPECT_TRUE(s.Press("btnReviewSubmit"));
  // Read with no frame run since the press: the answer is stored within the press itself, while
  // the card's closing is checked 0.1 s later.
  EXPECT_EQ(review.storedAnswer(), 4);
  s.Run(0.1);
  EXPECT_FALSE(s.Shown("reviewCard"));
}

}  // namespace
