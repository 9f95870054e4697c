/*
 * Writes the "services" section: the state of the ads, the games service and the review card, and
 * the names of the service screens showing. The first three read the local service behind
 * PlatformServices and give null when there is none. If the world has no PlatformServices at all,
 * the whole section is left out before a helper runs.
 */
#include <cmath>

#include "content/ServicesContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/PlatformServices.h"
#include "hosts/qa/SnapshotSections.h"
#include "services/Achievements.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// Reached only after AddServicesSnapshot has found the services in the world.
engine::PlatformServices& Services(engine::World& w) { return w.Get<engine::PlatformServices>(); }

Json AdsSection(engine::World& w) {
  const engine::LocalAdService* ads = Services(w).localAds();
  if (!ads) return nullptr;
  Json ready = Json::object();
  for (const auto& p : ads->placements()) ready[p.name] = ads->IsReady(p.name);
  Json out = {{"banner", ads->bannerVisible() ? "shown" : "hidden"},
              {"showing", ads->showing() ? Json(ads->showing()->name) : Json(nullptr)},
              {"ready", ready}};
  // Present only while an ad is showing, to four decimals: 1.23456 reads 1.2346.
  if (ads->showing()) out["elapsed"] = std::round(ads->showElapsed() * 1e4) / 1e4;
  return out;
}

Json GamesSection(engine::World& w) {
  const engine::LocalGamesService* games = Services(w).localGames();
  if (!games) return nullptr;
  Json increments = Json::object();
  // Lists the achievements that are earned in steps. One the profile has no entry for yet reads 0,
  // so the set of keys does not depend on the player's progress.
  for (const auto& a : games->achievementInfos())
    if (a.totalSteps > 0) {
      auto it = games->profile().achievements.find(a.id);
      increments[a.id] = it == games->profile().achievements.end() ? 0 : it->second.steps;
    }
  Json board = Json::array();
  for (const auto& s : games->Scores(GameServiceIds::leaderboard_distance_leaderboard))
    board.push_back({{"score", s.score}, {"date", engine::DateText(s.at)}});
  Json dailyBoard = Json::array();
  for (const auto& s : games->Scores(GameServiceIds::leaderboard_daily_leaderboard))
    dailyBoard.push_back({{"score", s.score}, {"date", engine::DateText(s.at)}});
  // Any other screen gives a null pointer. It is tested below before it becomes Json, because a
  // JSON string cannot be built from a null pointer.
  const char* screen = games->screen() == engine::LocalGamesService::Screen::Achievements  ? "achievements"
                       : games->screen() == engine::LocalGamesService::Screen::Leaderboard ? "leaderboard"
                                                                                           : nullptr;
  // HasInstance is asked first so that Instance is not called without one. This is the game's own
  // flag, kept apart from "signedIn", which is the service's answer; the two can differ.
  const bool connected = Achievements::HasInstance() && Achievements::Instance().isConnectedToGooglePlayService;
  return {{"signedIn", games->IsAuthenticated()},
          {"connected", connected},
          {"unlocked", games->UnlockedInOrder()},
          {"increments", increments},
          {"leaderboard", board},
          {"dailyLeaderboard", dailyBoard},
          {"screen", screen ? Json(screen) : Json(nullptr)}};
}

Json ReviewSection(engine::World& w) {
  const engine::LocalReviewService* review = Services(w).localReview();
  if (!review) return nullptr;
  // A negative answer means none is stored and reads null, 0 reads "not now", and a positive one
  // is given as its number, so 4 reads 4.
  const int answer = review->storedAnswer();
  return {{"requested", review->requests()},
          {"shown", review->cardShown()},
          {"answer", answer < 0 ? Json(nullptr) : answer == 0 ? Json("not now") : Json(answer)}};
}

// the services' layers on screen now, by name
Json ScreensShown(engine::World& world) {
  // Looks at the root's direct children only; without the root the list is empty.
  Json out = Json::array();
  if (engine::GameObject* root = world.Find(content::kServicesScreensRoot))
    for (size_t i = 0; i < root->childCount(); ++i)
      if (root->GetChild(i).activeSelf()) out.push_back(root->GetChild(i).name);
  return out;
}

}  // namespace

void AddServicesSnapshot(engine::World& world, Json& snapshot) {
  if (!world.Find<engine::PlatformServices>()) return;
  snapshot["services"] = {{"ads", AdsSection(world)},
                          {"games", GamesSection(world)},
                          {"review", ReviewSection(world)},
                          {"screens", ScreensShown(world)}};
}

}  // namespace hosts
