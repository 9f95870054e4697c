#pragma once
#include "content/ServicesContent.h"
#include "engine/core/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/PlatformServices.h"

// The local outside services of a test's world, where tests read what reached them.
inline engine::LocalAdService& LocalAds(engine::World& world) {
  return *world.Get<engine::PlatformServices>().localAds();
}
inline engine::LocalGamesService& LocalGames(engine::World& world) {
  return *world.Get<engine::PlatformServices>().localGames();
}
inline engine::LocalReviewService& LocalReview(engine::World& world) {
  return *world.Get<engine::PlatformServices>().localReview();
}

// The games service with the game's account and the player signed in by the platform before
// the game started, for tests that build only part of the scene.
inline engine::LocalGamesService& SignedInGames(engine::World& world) {
  engine::LocalGamesService& games = LocalGames(world);
  content::DefineGamesAccount(games);
  games.SetMode(engine::GamesQaMode::SignedIn);
  return games;
}
