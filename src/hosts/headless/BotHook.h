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
  void Snapshot(engine::World& world, nlohmann::json& snapshot) override;

 private:
  bot::Bot player;
};

}  // namespace hosts
