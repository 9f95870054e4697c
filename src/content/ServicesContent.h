#pragma once

namespace engine {
class LocalGamesService;
}

namespace content {

// The game's account at the local games service: its achievements and its leaderboard.
void DefineGamesAccount(engine::LocalGamesService& games);

}  // namespace content
