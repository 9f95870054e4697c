#pragma once

namespace engine {
class LocalGamesService;
}

namespace content {

// The root under which the services' own screens (adverts, the games screens, the review
// card) live; while one shows, nothing outside it takes a touch.
inline constexpr const char* kServicesScreensRoot = "ServicesScreens";

// The game's account at the local games service: its achievements and its leaderboard.
void DefineGamesAccount(engine::LocalGamesService& games);

}  // namespace content
