#pragma once
#include <string>

#include "bot/ReplayPlayer.h"
#include "bot/ReplayRecorder.h"
#include "hosts/headless/FrameHook.h"

namespace hosts {

// Records the run's input, as the desktop and web hosts do, into a file of the caller's
// choosing. Add it after the hooks that make input (the bot), so it sees all of a frame's.
class ReplayRecordHook : public FrameHook {
 public:
  ReplayRecordHook(std::string path, uint64_t seed) : path(std::move(path)), seed(seed) {}

  void BeforeScene(engine::World& world) override;
  void BeforeFrame(engine::World& world, uint64_t frame, double& dt) override;
  // Closes the recording; false with a message when it could not be written.
  bool Finish(std::string& error);
  bot::ReplayRecorder& recorder() { return rec; }

 private:
  std::string path;
  uint64_t seed;
  bot::ReplayRecorder rec;
  std::string startError;
};

// Plays a recording back: its input and frame times, frame by frame, to its end.
class ReplayPlayHook : public FrameHook {
 public:
  explicit ReplayPlayHook(bot::Replay replay) : player(std::move(replay)) {}

  bot::ReplayPlayer& replay() { return player; }
  void BeforeFrame(engine::World& world, uint64_t frame, double& dt) override;
  void AfterFrame(engine::World&) override { ++played; }
  bool Done() const override { return player.Finished(played); }

 private:
  bot::ReplayPlayer player;
  uint64_t played = 0;
};

}  // namespace hosts
