/*
 * Lets a bot play a headless run and tells the host when to stop. The callbacks share one bot: it
 * acts before the frame, takes in the result after it, and its counts then settle Done and fill
 * the snapshot. The host asks Done right after AfterFrame, so a distance reached in a frame ends
 * the run there.
 */
#include "hosts/headless/BotHook.h"

namespace hosts {

void BotHook::BeforeFrame(engine::World& world, uint64_t, double& dt) { player.BeforeFrame(world, dt); }

void BotHook::AfterFrame(engine::World& world) {
  player.AfterFrame(world);
  // -1 means the wanted deaths are not reached yet. The frame that reaches them sets 0 and later
  // frames count up, so Done turns true 60 frames after it.
  if (framesAfterLastDeath >= 0) ++framesAfterLastDeath;
  else if (stopAfterDeaths && player.deaths() >= *stopAfterDeaths) framesAfterLastDeath = 0;
}

bool BotHook::Done() const {
  if (framesAfterLastDeath >= kFramesAfterDeath) return true;
  return stopAtDistance && player.distance() >= *stopAtDistance;
}

void BotHook::Snapshot(engine::World&, nlohmann::json& snapshot) {
  nlohmann::json causes = nlohmann::json::object();
  // The index into kCauses doubles as the cause number deathsBy takes, so both must keep the same
  // order.
  for (size_t i = 0; i < std::size(bot::Bot::kCauses); ++i)
    causes[bot::Bot::kCauses[i]] = player.deathsBy(static_cast<int>(i));
  nlohmann::json lives = nlohmann::json::array();
  for (const bot::BotLife& life : player.lives())
    lives.push_back({{"run", life.run},
                     {"life", life.life},
                     {"distance", life.distance},
                     {"seconds", life.seconds},
                     {"topSpeed", life.topSpeed},
                     {"shielded", life.shielded},
                     {"coins", life.coins},
                     {"diamonds", life.diamonds},
                     {"died", life.died},
                     {"cause", life.cause},
                     {"module", life.module},
                     {"boosted", life.boosted}});
  snapshot["bot"] = {{"skill", player.skill().name},   {"plays", player.plays()},
                     {"deaths", player.deaths()},      {"deathsByCause", causes},
                     {"continues", player.continuesUsed()}, {"restarts", player.restarts()},
                     {"distance", player.distance()},  {"lives", lives}};
}

}  // namespace hosts
