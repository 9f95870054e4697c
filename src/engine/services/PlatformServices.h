#pragma once
#include <memory>

#include "engine/core/WorldService.h"
#include "engine/services/AdService.h"
#include "engine/services/GamesService.h"
#include "engine/services/LocalServiceOptions.h"
#include "engine/services/ReviewService.h"

namespace engine {

class World;
class LocalAdService;
class LocalGamesService;
class LocalReviewService;

// The outside services of one world: advertising, the games service and the store's review
// flow. Each starts as its local implementation; a port installs the real one before the scene
// is built. Their answers are handed over once a frame, in the frame's late work.
class PlatformServices final : public WorldService {
 public:
  explicit PlatformServices(World& world);
  ~PlatformServices() override;

  AdService& ads() { return *adService; }
  GamesService& games() { return *gamesService; }
  ReviewService& review() { return *reviewService; }

  void Install(std::unique_ptr<AdService> service);
  void Install(std::unique_ptr<GamesService> service);
  void Install(std::unique_ptr<ReviewService> service);

  // The local implementations, or null where a real service is installed.
  LocalAdService* localAds() { return localAdService; }
  LocalGamesService* localGames() { return localGamesService; }
  LocalReviewService* localReview() { return localReviewService; }
  void Configure(const LocalServiceOptions& options);

  // True while a local service's screen is over the game (an advert, the achievements or
  // leaderboard screen, the review card): the game's own controls take no touches then.
  bool CoversGame() const;

  void LateFrame(float dt) override;

 private:
  World& world;
  std::unique_ptr<AdService> adService;
  std::unique_ptr<GamesService> gamesService;
  std::unique_ptr<ReviewService> reviewService;
  LocalAdService* localAdService = nullptr;
  LocalGamesService* localGamesService = nullptr;
  LocalReviewService* localReviewService = nullptr;
};

}  // namespace engine
