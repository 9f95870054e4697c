#pragma once

// A wait an effect makes once, at its set-up, from a delay in seconds. Until it is made it is
// empty, and an empty wait lasts one frame.
struct EffectWait {
  bool made = false;
  float seconds = 0;

  static EffectWait Of(float s) { return {true, s}; }
};
