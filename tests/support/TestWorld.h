#pragma once
#include <cstdint>

#include "engine/core/World.h"

// A world for tests: its log stays in the world, where the tests that care read it, rather
// than filling the test output.
inline engine::WorldConfig QuietWorld(uint64_t seed = 1) {
  engine::WorldConfig c;
  c.seed = seed;
  c.logToStderr = false;
  return c;
}

// Runs whole frames of dt for the given time; the slack keeps a sum of frame lengths that
// lands a hair short of it from adding one frame too many.
inline void RunFor(engine::World& world, double seconds, double dt = 1.0 / 60) {
  for (double t = 0; t < seconds - 1e-9; t += dt) world.Frame(dt);
}
