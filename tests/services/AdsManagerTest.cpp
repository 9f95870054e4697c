/*
 * Checks the advertising manager against the local ad service: when videos and the banner appear,
 * and which rewarded callback the end of a video calls. Requests go through static functions that
 * reach the manager the fixture created, and its callbacks write their outcomes into a list the
 * tests compare whole. Time moves only through Run, so readiness, the end of a watched video and
 * the banner's retries all need frames to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/AdsManager.h"
#include "support/LocalServices.h"
#include "support/TestWorld.h"

namespace {

using engine::AdQaMode;

// An advertising manager on its own, with the local service in a chosen QA mode, and the
// outcomes its callbacks report.
struct Ads {
  engine::World world{QuietWorld()};
  engine::LocalAdService& service = LocalAds(world);
  std::vector<std::string> outcomes;

  explicit Ads(AdQaMode mode = AdQaMode::Normal) {
    service.SetMode(mode);
    world.CreateObject("AdsManager").AddComponent<AdsManager>();
  }
  void Run(double seconds) { RunFor(world, seconds); }
  // The callbacks hold this fixture's address, so it must stay in place while the manager keeps
  // them. The tag is copied into each one and tells which request's callbacks ran.
  void AskForVideo(const std::string& tag = "") {
    AdsManager::ShowRewardedAd([this, tag] { outcomes.push_back(tag + "success"); },
                               [this, tag] { outcomes.push_back(tag + "skipped"); },
                               [this, tag] { outcomes.push_back(tag + "failed"); });
  }
  int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& line : world.log().Lines()) n += line.text == text;
    return n;
  }
};

TEST(AdsManager, InitialisesTheServiceWithTheGamesIdentifierAndNoTestMode) {
  Ads a;
  EXPECT_EQ(AdsManager::instance.Get(), a.world.FindObjectOfType<AdsManager>());
  EXPECT_TRUE(a.service.initialized());
  EXPECT_EQ(a.service.gameId(), AdsManager::storeID);
  EXPECT_FALSE(a.service.gameId().empty());
  EXPECT_FALSE(a.service.testMode());
  // a second manager removes itself
  engine::GameObject& second = a.world.CreateObject("AdsManager 2");
  AdsManager& other = second.AddComponent<AdsManager>();
  a.Run(0.1);
  // The second object can no longer be found after the run, so the reference serves for its
  // address alone.
  EXPECT_NE(AdsManager::instance.Get(), &other);
  EXPECT_EQ(a.world.Find("AdsManager 2"), nullptr);
}

TEST(AdsManager, ARewardedVideoNotReadyShowsNothingAndCallsNoCallback) {
  Ads a(AdQaMode::Unready);
  // Two seconds is past the 1 s at which a placement is ready in Normal mode, so the refusal comes
  // from the mode and not from asking too early.
  a.Run(2);
  EXPECT_FALSE(AdsManager::ChecksRewardedAd());
  a.AskForVideo();
  a.Run(6);
  EXPECT_EQ(a.service.showing(), nullptr);
  EXPECT_TRUE(a.outcomes.empty());
}

TEST(AdsManager, EachEndOfARewardedVideoCallsItsOneCallbackAndTheBannerIsHiddenMeanwhile) {
  const struct {
    const char* how;
    AdQaMode mode;
    bool (engine::LocalAdService::*end)();  // null: watched to the end
    const char* outcome;
  } cases[] = {{"watched", AdQaMode::Normal, nullptr, "success"},
               {"skipped", AdQaMode::Normal, &engine::LocalAdService::Skip, "skipped"},
               {"failed to play", AdQaMode::Fail, nullptr, "failed"}};
  for (const auto& c : cases) {
    Ads a(c.mode);
    a.Run(1.1);
    AdsManager::ShowBanner();
    ASSERT_TRUE(a.service.bannerVisible()) << c.how;
    ASSERT_TRUE(AdsManager::ChecksRewardedAd()) << c.how;
    a.AskForVideo();
    EXPECT_FALSE(a.service.bannerVisible()) << c.how;
    EXPECT_TRUE(a.outcomes.empty()) << c.how;  // never inside the call
    a.Run(1);
    // A skip comes one second into the video. Without one, that second plus the full length below
    // runs past the video's end.
    if (c.end) (a.service.*c.end)();
    a.Run(engine::LocalAdService::kRewardedSeconds);
    // Comparing the whole list also proves that neither of the other callbacks ran and that this
    // one ran once.
    EXPECT_EQ(a.outcomes, std::vector<std::string>{c.outcome}) << c.how;
  }
}

TEST(AdsManager, EachRequestReplacesTheCallbacksAndTheyStayForTheNextEnd) {
  Ads a(AdQaMode::Ready);
  a.Run(0.1);
  a.AskForVideo("first ");
  a.AskForVideo("second ");  // the video is on screen, so not ready: nothing more is shown
  a.Run(engine::LocalAdService::kRewardedSeconds + 0.2);
  // The second request showed nothing, yet its callbacks had already replaced the first ones, so
  // the first video's end reports under the second tag.
  EXPECT_EQ(a.outcomes, std::vector<std::string>{"second success"});
  ASSERT_TRUE(a.world.FindObjectOfType<AdsManager>()->adSuccess);
}

TEST(AdsManager, AnInterstitialsEndCallsNoRewardedCallback) {
  Ads a(AdQaMode::Ready);
  a.Run(0.1);
  // This video leaves the manager holding callbacks that the interstitial's end could reach. Its
  // own outcome is cleared before the interstitial starts.
  a.AskForVideo();
  a.service.SkipNow();
  a.Run(0.1);
  a.outcomes.clear();
  AdsManager::ShowBanner();
  AdsManager::ShowStandardAd();
  ASSERT_NE(a.service.showing(), nullptr);
  EXPECT_EQ(a.service.showing()->name, AdsManager::videoID);
  EXPECT_FALSE(a.service.bannerVisible());
  a.Run(engine::LocalAdService::kInterstitialSeconds + 0.2);
  EXPECT_EQ(a.service.showing(), nullptr);
  EXPECT_TRUE(a.outcomes.empty());
  EXPECT_FALSE(a.service.bannerVisible());  // nothing brings it back after an interstitial
}

TEST(AdsManager, TheInterstitialIsShownOnlyWhenReady) {
  Ads a;
  // Asked at time zero, before the placement is ready. The count is still 0 after two seconds, so
  // an early request is dropped, not kept for later.
  AdsManager::ShowStandardAd();
  a.Run(2);
  EXPECT_EQ(a.service.Find(AdsManager::videoID)->shows, 0);
  AdsManager::ShowStandardAd();
  EXPECT_EQ(a.service.Find(AdsManager::videoID)->shows, 1);
}

TEST(AdsManager, EveryShowBannerCallTriesEveryHalfSecondUntilTheBannerIsReady) {
  Ads a;
  AdsManager::ShowBanner();
  AdsManager::ShowBanner();
  // Takes in the try at 0.5 s but stops short of the one at 1 s.
  a.Run(0.9);
  EXPECT_FALSE(a.service.bannerVisible());
  EXPECT_EQ(a.LogCount("Show banner"), 0);
  a.Run(0.2);  // the placement is ready at 1 s, the next tries at 1 s
  a.Run(0.5);
  EXPECT_TRUE(a.service.bannerVisible());
  // One line for each of the two calls: each has its own series of tries, and a series ends once
  // it has shown the banner.
  EXPECT_EQ(a.LogCount("Show banner"), 2);
  EXPECT_EQ(a.service.bannerPosition(), engine::BannerPosition::BottomCenter);

  // with nothing ever ready the tries go on without a limit
  Ads never(AdQaMode::Unready);
  AdsManager::ShowBanner();
  never.Run(30);
  // Some 60 tries fit into 30 s, yet one routine remains: it loops, and does not start another for
  // each try.
  EXPECT_EQ(never.world.routines().Count(), 1u);
  EXPECT_EQ(never.LogCount("Show banner"), 0);
}

}  // namespace
