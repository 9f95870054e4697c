/*
 * Steps ServiceMailbox and LocalAdService through simulated frames of 1/60 s and checks what is
 * answered and when. Time moves only when a test pumps, so load delays and video lengths are
 * counted in pumped seconds. An answer comes in a later frame than the call that asked for it,
 * which is why tests run on a little before they read the recorded events. The QA mode chosen at
 * construction decides whether placements load after the delay, are ready almost at once or stay
 * unready, and can force how a video ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AdListener.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/ServiceMailbox.h"

namespace {

using engine::AdQaMode;
using engine::LocalAdService;
using engine::ShowResult;

constexpr double kFrame = 1.0 / 60;

// Keeps the callbacks as text in the order they arrive, so a test can look for one event or count
// them by prefix. The text of an error is dropped.
struct Heard final : engine::AdListener {
  std::vector<std::string> events;
  void OnAdReady(std::string_view p) override { events.push_back("ready " + std::string(p)); }
  void OnAdError(std::string_view) override { events.push_back("error"); }
  void OnAdStart(std::string_view p) override { events.push_back("start " + std::string(p)); }
  void OnAdFinish(std::string_view p, ShowResult r) override {
    events.push_back("finish " + std::string(p) + " " + engine::ShowResultName(r));
  }
  bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// The mode is set and the listener added before Initialize, so both are in place for whatever
// loading sets off. The log is declared before the service because members are built in that order
// and the service takes the log.
struct Ads {
  engine::Log log;
  LocalAdService ads{log};
  Heard heard;
  explicit Ads(AdQaMode mode = AdQaMode::Normal) {
    log.echoToStderr = false;
    ads.SetMode(mode);
    ads.AddListener(heard);
    ads.Initialize("1234", false);
  }
  void Run(double seconds) {
    // Repeated adding of 1/60 gathers rounding error; the 1e-9 stops a sum that lands just under
    // the target from costing one more frame. Run(0.15) pumps 9 frames, and a part of a frame
    // counts as a whole one.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) ads.Pump(kFrame);
  }
};

TEST(ServiceMailbox, AnAnswerComesInALaterFrameThanTheCallThatAskedEvenWithNoDelay) {
  engine::ServiceMailbox box;
  int heard = 0;
  box.Post(0, [&] {
    ++heard;
    // Adds 10 where the outer callback adds 1, so the total tells which has run: 1 is the outer
    // alone, 11 is both.
    box.Post(0, [&] { heard += 10; });
  });
  box.Pump(kFrame);  // the late work of the frame that asked
  EXPECT_EQ(heard, 0);
  box.Pump(kFrame);
  EXPECT_EQ(heard, 1);
  box.Pump(kFrame);  // posted while answering: not in the same pump
  EXPECT_EQ(heard, 1);
  box.Pump(kFrame);
  EXPECT_EQ(heard, 11);
}

TEST(LocalAdService, PlacementsLoadAfterAShortDelayAndSayWhenTheyAreReady) {
  Ads a;
  EXPECT_FALSE(a.ads.IsReady("rewardedVideo"));
  a.Run(LocalAdService::kLoadSeconds - 0.1);
  EXPECT_FALSE(a.ads.IsReady("rewardedVideo"));
  // From 0.1 s before kLoadSeconds to 0.05 s after it, which leaves about three frames for the
  // answers to arrive.
  a.Run(0.15);
  for (const char* p : {"video", "rewardedVideo", "bannerPlacement"}) {
    EXPECT_TRUE(a.ads.IsReady(p)) << p;
    EXPECT_TRUE(a.heard.Has(std::string("ready ") + p)) << p;
  }
  EXPECT_FALSE(a.ads.IsReady("noSuchPlacement"));
}

TEST(LocalAdService, ARewardedVideoEndsOnceAsWatchedSkippedOrFailedAndThenLoadsAgain) {
  const struct {
    const char* how;
    AdQaMode mode;
    bool (LocalAdService::*end)();  // null: watched to the end
    const char* finish;
  } cases[] = {
      {"watched", AdQaMode::Normal, nullptr, "finish rewardedVideo finished"},
      {"skip control", AdQaMode::Normal, &LocalAdService::Skip, "finish rewardedVideo skipped"},
      {"QA fail", AdQaMode::Normal, &LocalAdService::FailNow, "finish rewardedVideo failed"},
      {"forced skip", AdQaMode::Skip, nullptr, "finish rewardedVideo skipped"},
      {"forced fail", AdQaMode::Fail, nullptr, "finish rewardedVideo failed"},
  };
  for (const auto& c : cases) {
    Ads a(c.mode);
    a.Run(LocalAdService::kLoadSeconds + 0.1);
    ASSERT_TRUE(a.ads.IsReady("rewardedVideo")) << c.how;
    a.heard.events.clear();
    a.ads.Show("rewardedVideo");
    if (c.end) {
      a.Run(1);
      ASSERT_TRUE((a.ads.*c.end)()) << c.how;
    }
    // Runs a whole video length even after an early end, so a second finish sent when the video
    // would have run out is counted too.
    a.Run(LocalAdService::kRewardedSeconds + 0.1);
    EXPECT_EQ(std::count_if(a.heard.events.begin(), a.heard.events.end(),
                            [](const std::string& e) { return e.rfind("finish", 0) == 0; }),
              1)
        << c.how;
    EXPECT_TRUE(a.heard.Has(c.finish)) << c.how;
    EXPECT_EQ(a.ads.showing(), nullptr) << c.how;
    a.Run(LocalAdService::kLoadSeconds + 0.1);
    EXPECT_TRUE(a.ads.IsReady("rewardedVideo")) << c.how;
  }
}

TEST(LocalAdService, TheVideoRunsItsFiveSecondsOnScreenAndTheSkipControlIsThereFromTheStart) {
  Ads a(AdQaMode::Ready);
  a.Run(kFrame);
  a.ads.Show("rewardedVideo");
  a.Run(0.5);
  ASSERT_NE(a.ads.showing(), nullptr);
  EXPECT_EQ(a.ads.showing()->name, "rewardedVideo");
  EXPECT_TRUE(a.ads.skipAvailable());
  EXPECT_FALSE(a.ads.Close());  // no close control on a rewarded video
  // With the 0.5 s already run this stops 0.2 s before the end; the 0.3 s that follow go 0.1 s
  // past it.
  a.Run(LocalAdService::kRewardedSeconds - 0.7);
  EXPECT_NE(a.ads.showing(), nullptr);
  a.Run(0.3);
  EXPECT_EQ(a.ads.showing(), nullptr);
  EXPECT_TRUE(a.heard.Has("finish rewardedVideo finished"));
}

TEST(LocalAdService, TheInterstitialsCloseControlComesAfterTwoSeconds) {
  Ads a(AdQaMode::Ready);
  a.Run(kFrame);
  a.ads.Show("video");
  a.Run(LocalAdService::kCloseAfterSeconds - 0.1);
  EXPECT_FALSE(a.ads.closeAvailable());
  EXPECT_FALSE(a.ads.Close());
  // An interstitial refuses Skip even while it is showing. It is left through Close, which the
  // listener hears as skipped, not finished.
  EXPECT_FALSE(a.ads.Skip());
  a.Run(0.15);
  EXPECT_TRUE(a.ads.closeAvailable());
  EXPECT_TRUE(a.ads.Close());
  a.Run(kFrame * 3);
  EXPECT_TRUE(a.heard.Has("finish video skipped"));
}

TEST(LocalAdService, ShowingWhatIsNotReadyFailsAndTheBannerNeedsItsPlacementLoaded) {
  Ads a(AdQaMode::Unready);
  a.Run(5);
  EXPECT_FALSE(a.ads.IsReady("video"));
  // A show that cannot start is still answered: nothing comes on screen, yet a failed finish
  // arrives, so a caller waiting for the end is not left hanging.
  a.ads.Show("video");
  a.ads.ShowBanner("bannerPlacement");
  a.Run(kFrame * 3);
  EXPECT_EQ(a.ads.showing(), nullptr);
  EXPECT_FALSE(a.ads.bannerVisible());
  EXPECT_TRUE(a.heard.Has("finish video failed"));

  Ads b;
  b.Run(LocalAdService::kLoadSeconds + 0.1);
  b.ads.ShowBanner("bannerPlacement");
  EXPECT_TRUE(b.ads.bannerVisible());
  b.ads.HideBanner();
  EXPECT_FALSE(b.ads.bannerVisible());
  EXPECT_TRUE(b.ads.IsReady("bannerPlacement"));  // hidden, not destroyed
}

TEST(LocalAdService, ARemovedListenerHearsNothingMore) {
  Ads a(AdQaMode::Ready);
  // Removed after Initialize but before the first pump, so even the answers to loading must not
  // reach it.
  a.ads.RemoveListener(a.heard);
  a.Run(kFrame * 3);
  a.ads.Show("video");
  a.Run(LocalAdService::kInterstitialSeconds + 0.1);
  EXPECT_TRUE(a.heard.events.empty());
}

}  // namespace
