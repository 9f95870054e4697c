#pragma once
#include <cstdint>
#include <string>

#include "bot/Replay.h"

namespace engine {
class World;
}

namespace bot {

// Plays a recording back: the data folder gets the stored files the session began with, and
// each frame gets the recorded input and frame time.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay recording) : replay(std::move(recording)) {}

  const Replay& recording() const { return replay; }
  // Writes the settings, missions and other stored files the session began with into an
  // empty data folder, before the world is made.
  bool PrepareDataDir(const std::string& dir, std::string& error) const;
  // Before frame `frame` (counted from 0): puts its input in and gives its time.
  double Apply(engine::World& world, uint64_t frame);
  bool Finished(uint64_t framesDone) const { return framesDone >= replay.frames; }
  // Back to before frame 0, for a new world made the same way (a replay watched from the start).
  void Rewind() {
    next = 0;
    dt = 1.0 / 60;
  }

  // What stands in for a stored file the game refused when the session was recorded: none of
  // the game's readers takes it.
  static constexpr const char* kRefusedStandIn = "refused when recorded\n";

 private:
  Replay replay;
  size_t next = 0;
  double dt = 1.0 / 60;
};

}  // namespace bot
