// The run frame of bench_GameFrameBench, timed without Google Benchmark so that the very same
// work runs as WebAssembly (under node, or in Chromium from bench-run-frame.html). Prints
// one line of JSON: the mean microseconds of a run frame over 600 frames, best of 5 rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "content/GameScene.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/State.h"

int main() {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  content::BuildGameScene(world);
  const double dt = 1.0 / 60;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  };
  frames(120);
  GameManager::Instance().OnPlayerGame();  // the tutorial
  frames(30);
  GameManager::Instance().OnPlayerGame();  // the run, behind the boss's opening
  frames(60 * 8);

  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    frames(600);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / 600);
  }
  const bool playing = GameManager::Instance().Stategame() == State::playing;
  std::printf("{\"run_frame_us\":%.2f,\"playing\":%s}\n", best, playing ? "true" : "false");
  return 0;
}
