#pragma once
#include <optional>

#include "bot/Bot.h"
#include "hosts/headless/FrameHook.h"

namespace hosts {

// The bot playing a headless run: it acts before each frame, and the run stops once it has
// run the distance asked for or seen the number of runs end that was asked for. Snapshots get
// a "bot" section with its counts and its lives.
class BotHook : public FrameHook {
 public:
  BotHook(bot::BotSkill skill, uint64_t seed) : player(std::move(skill), seed) {}

  std::optional<int> stopAfterDeaths;
  std::optional<float> stopAtDistance;

  bot::Bot& bot() { return player; }
  const bot::Bot& bot() const { return player; }

  void BeforeFrame(engine::World& world, uint64_t frame, double& dt) override;
  void AfterFrame(engine::World& world) override;
  bool Done() const override;
  static constexpr int kFramesAfterDeath = 60;
  void Snapshot(engine::World& world, nlohmann::json& snapshot) override;

 private:
  bot::Bot player;
  // after the last death the run goes on a little, so the game-over panel opens and the mission
  // step is taken, as a player would see it
  int framesAfterLastDeath = -1;
};

}  // namespace hosts
