/*
 * Owns the advert, games and review services and pumps them once per LateFrame. Each starts as a
 * local version, also held by a typed pointer for the calls the general interface lacks; Install
 * swaps in another service and clears that pointer.
 */
#include "engine/services/PlatformServices.h"

#include "engine/core/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalReviewService.h"

namespace engine {

namespace {
std::string InDataDir(const World& world, const char* name) {
  // An empty path tells the local services to keep their data in memory. Otherwise "/data" and
  // "review.json" give "/data/review.json".
  return world.dataDir().empty() ? std::string() : world.dataDir() + "/" + name;
}
}  // namespace

PlatformServices::PlatformServices(World& w) : world(w) {
  auto ads = std::make_unique<LocalAdService>(world.log());
  // The typed pointer is taken before the move, which leaves ads null.
  localAdService = ads.get();
  adService = std::move(ads);
  auto games = std::make_unique<LocalGamesService>(world.log(), InDataDir(world, "games-profile.json"));
  localGamesService = games.get();
  gamesService = std::move(games);
  auto review = std::make_unique<LocalReviewService>(world.log(), InDataDir(world, "review.json"));
  localReviewService = review.get();
  reviewService = std::move(review);
}

PlatformServices::~PlatformServices() = default;

void PlatformServices::Install(std::unique_ptr<AdService> service) {
  if (!service) return;
  adService = std::move(service);
  // Otherwise Configure and CoversGame would go on consulting the replaced service.
  localAdService = nullptr;
}
void PlatformServices::Install(std::unique_ptr<GamesService> service) {
  if (!service) return;
  gamesService = std::move(service);
  localGamesService = nullptr;
}
void PlatformServices::Install(std::unique_ptr<ReviewService> service) {
  if (!service) return;
  reviewService = std::move(service);
  localReviewService = nullptr;
}

void PlatformServices::Configure(const LocalServiceOptions& options) {
  if (localAdService) localAdService->SetMode(options.ads);
  if (localGamesService) localGamesService->SetMode(options.games);
  if (localReviewService) localReviewService->SetMode(options.review);
}

bool PlatformServices::CoversGame() const {
  // A visible banner does not count, since showing() reports full-screen adverts only. An
  // installed replacement never counts either, its local pointer being null.
  return (localAdService && localAdService->showing()) ||
         (localGamesService && localGamesService->screen() != LocalGamesService::Screen::None) ||
         (localReviewService && localReviewService->cardShown());
}

void PlatformServices::LateFrame(float) {
  // adverts and store flows run on the wall clock, whatever the game's time scale
  const double seconds = world.clock().unscaledDeltaTime();
  // No null checks are needed: the constructor fills all three and Install ignores null.
  adService->Pump(seconds);
  gamesService->Pump(seconds);
  reviewService->Pump(seconds);
}

}  // namespace engine
