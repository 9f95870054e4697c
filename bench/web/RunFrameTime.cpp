// The run frame of bench_GameFrameBench, timed without Google Benchmark so that the very same
// work runs as WebAssembly (under node, or in Chromium from bench-run-frame.html): the bot
// plays from the menu for 40 s of game time, then 3,600 frames are timed. Prints one line of
// JSON: the mean microseconds of a frame, best of three fresh games.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "BotRun.h"
#include "game/GameManager.h"
#include "game/State.h"

namespace {

double TimeOneGame(bool& playing, double& distance) {
  bench::BotRun run;
  run.WarmUp();
  constexpr int kFrames = 3600;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) run.Frame();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  playing = GameManager::Instance().Stategame() == State::playing;
  distance = run.player.distance();  // the same as the native benchmark's: the same run was played
  return spent.count() / kFrames;
}

}  // namespace

int main() {
  double best = 1e30;
  bool playing = false;
  double distance = 0;
  for (int round = 0; round < 3; ++round) best = std::min(best, TimeOneGame(playing, distance));
  std::printf("{\"run_frame_us\":%.2f,\"playing\":%s,\"distance\":%.0f}\n", best, playing ? "true" : "false", distance);
  return 0;
}
