#pragma once
#include <string>
#include <vector>

#include "engine/anim/Motion.h"

namespace engine {

// A designer-made sequence: calls of named methods at set moments, and motions that play over
// spans of time, both on the object whose TimelinePlayer plays it (a boss's opening scene).
struct Timeline {
  // At `time` seconds, the method registered under `method` on the player's object is called.
  struct Signal {
    float time = 0;
    std::string method;
  };
  // From `start` on, `motion` is applied to the player's object; before and after its span the
  // motion holds its first and last pose.
  struct Clip {
    float start = 0;
    Motion motion;
  };

  std::vector<Signal> signals;  // kept in time order by AddSignal
  std::vector<Clip> clips;
  float duration = 0;           // grows to cover every signal and clip

  Timeline& AddSignal(float time, std::string method);
  Timeline& AddClip(float start, Motion motion);
};

}  // namespace engine
