#pragma once
// The living run both run-frame benchmarks time (natively under Google Benchmark, and as
// WebAssembly): the game's own scene, with a perfect bot pressing play and steering, past the
// first 40 s in which the opening plays and the pools and lists find their sizes.
#include <chrono>

#include "bot/Bot.h"
#include "content/GameScene.h"
#include "engine/core/World.h"

namespace bench {

inline engine::WorldConfig QuietConfig() {
  engine::WorldConfig config;
  config.logToStderr = false;
  return config;
}

struct BotRun {
  static constexpr double kDt = 1.0 / 60;
  static constexpr int kWarmUpFrames = 60 * 40;

  engine::World world{QuietConfig()};
  bot::Bot player{*bot::BotSkill::Named("perfect"), 1};

  BotRun() { content::BuildGameScene(world); }

  // One frame as a player's device runs it, the bot looking and swiping first; the bot's own
  // share of the time is added to botSeconds when one is given.
  void Frame(double* botSeconds = nullptr) {
    const auto start = botSeconds ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    player.BeforeFrame(world, kDt);
    if (botSeconds) *botSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    world.Frame(kDt);
    player.AfterFrame(world);
  }
  void WarmUp() {
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }
};

}  // namespace bench
