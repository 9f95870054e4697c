/*
 * Registers the advert, achievement and review operations a script can call, and sets up the local
 * services for a repeatable run. Each AddCall ties a name to a small function; the script's
 * arguments are converted from that function's parameter types. Calls that stand in for the player
 * or the network go through Ads, Games or Review, which fetch the local service from the world or
 * throw a CallError.
 */
#include <string>

#include "engine/core/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/PlatformServices.h"
#include "hosts/headless/ScriptCall.h"
#include "hosts/headless/ScriptSections.h"
#include "services/Achievements.h"
#include "services/AdsManager.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// the dates of a headless run: a fixed day plus the run's game time, so a run repeats itself
// byte for byte
constexpr int64_t kHeadlessEpoch = 1767225600;  // 1 Jan 2026, 00:00 UTC

engine::PlatformServices& Services(engine::World& w) { return w.Get<engine::PlatformServices>(); }

// The pointer is null when another implementation is in use. Throwing here gives the script a
// readable error, and callers can use the reference without a check of their own.
engine::LocalAdService& Ads(engine::World& w) {
  engine::LocalAdService* ads = Services(w).localAds();
  if (!ads) throw CallError("the advertising service is not the local one");
  return *ads;
}
engine::LocalGamesService& Games(engine::World& w) {
  engine::LocalGamesService* games = Services(w).localGames();
  if (!games) throw CallError("the games service is not the local one");
  return *games;
}
engine::LocalReviewService& Review(engine::World& w) {
  engine::LocalReviewService* review = Services(w).localReview();
  if (!review) throw CallError("the review flow is not the local one");
  return *review;
}

// The caller picks the ending by member pointer: finish, skip or fail. A false return from it
// becomes an error, so a script that ends an advert too early or twice is told so.
void EndShow(engine::World& w, bool (engine::LocalAdService::*end)()) {
  if (!(Ads(w).*end)()) throw CallError("no advert is showing");
}

}  // namespace

void ConfigureServices(engine::World& world, const engine::LocalServiceOptions& options) {
  engine::PlatformServices& services = Services(world);
  services.Configure(options);
  // The clock drops fractions of a second: at game time 90.7 it gives the epoch plus 90. It holds
  // the world by reference, so the world must outlive any use of it. With no local games service
  // the options still apply and no clock is set.
  if (engine::LocalGamesService* games = services.localGames())
    games->SetClock([&world] { return kHeadlessEpoch + static_cast<int64_t>(world.clock().time()); });
}

// The AdsManager operations are static, so their lambdas take the world as the thing to run on,
// even where they don't use it.
void AddServicesCalls(ScriptCalls& calls) {
  // the game's own operations
  AddCall(calls, "AdsManager.ShowBanner", [](engine::World&) { AdsManager::ShowBanner(); });
  AddCall(calls, "AdsManager.HideBanner", [](engine::World&) { AdsManager::HideBanner(); });
  AddCall(calls, "AdsManager.ShowStandardAd", [](engine::World&) { AdsManager::ShowStandardAd(); });
  // The returned value is passed back to the script runner as JSON.
  AddCall(calls, "AdsManager.ChecksRewardedAd", [](engine::World&) { return AdsManager::ChecksRewardedAd(); });
  // the outcome goes to the log, where a script reads it
  AddCall(calls, "AdsManager.ShowRewardedAd", [](engine::World& w) {
    // The callbacks may run after this handler has returned. They refer to the world's own log,
    // not to a local copy, so the log has to outlive the advert.
    engine::Log& log = w.log();
    AdsManager::ShowRewardedAd([&log] { log.Info("rewarded video: success"); },
                               [&log] { log.Info("rewarded video: skipped"); },
                               [&log] { log.Info("rewarded video: failed"); });
  });
  // A member pointer runs on the Achievements component, which is looked up anew at each call, so
  // registering needs no scene.
  AddCall(calls, "Achievements.Login", &Achievements::Login);
  AddCall(calls, "Achievements.IsAuthenticated", &Achievements::IsAuthenticated);
  AddCall(calls, "Achievements.SaveRanking", &Achievements::SaveRanking);
  AddCall(calls, "Achievements.UnlockAchievements",
          [](Achievements& a, std::string id) { a.UnlockAchievements(id); });
  // Arguments come in the order of the parameters after the first, such as ["id", 3].
  AddCall(calls, "Achievements.IncrementAchievements",
          [](Achievements& a, std::string id, int32_t steps) { a.IncrementAchievements(id, steps); });
  AddCall(calls, "Achievements.ShowLeardBoard", &Achievements::ShowLeardBoard);
  AddCall(calls, "Achievements.ShowAchievements", &Achievements::ShowAchievements);
  AddCall(calls, "Achievements.ExitGPS", &Achievements::ExitGPS);

  // QA: what the player or the network does to the advert on screen
  AddCall(calls, "Ads.Finish", [](engine::World& w) { EndShow(w, &engine::LocalAdService::FinishNow); });
  AddCall(calls, "Ads.Skip", [](engine::World& w) { EndShow(w, &engine::LocalAdService::SkipNow); });
  AddCall(calls, "Ads.Fail", [](engine::World& w) { EndShow(w, &engine::LocalAdService::FailNow); });
  // the services' screen controls, for scripts that do not press them
  AddCall(calls, "Games.Back", [](engine::World& w) { Games(w).CloseScreen(); });
  // Rate gives one false for both causes, so the message has to name both.
  AddCall(calls, "Review.Rate", [](engine::World& w, int32_t stars) {
    if (!Review(w).Rate(stars)) throw CallError("no review card is showing, or the stars are not 1 to 5");
  });
  AddCall(calls, "Review.NotNow", [](engine::World& w) {
    if (!Review(w).NotNow()) throw CallError("no review card is showing");
  });
}

}  // namespace hosts
