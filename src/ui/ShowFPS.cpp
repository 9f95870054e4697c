/*
 * Samples the frame rate in an endless routine and keeps the result in a label that OnGUI draws.
 * The rate comes from a single frame's time, not from an average: a frame of 0.02 s gives "FPS
 * :50". A time scale other than 1 shows as "Pause".
 */
#include "ui/ShowFPS.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiOverlay.h"

void ShowFPS::Start() { StartRoutine(Measure()); }

std::string ShowFPS::Format(float rate) {
  std::string out = "FPS :";
  out += std::to_string(static_cast<long long>(std::nearbyint(rate)));
  return out;
}

engine::Routine ShowFPS::Measure() {
  guiDepth = 2;
  for (;;) {
    if (world().clock().timeScale != 1) {
      label = "Pause";
      co_await engine::Seconds(0.5);
    } else {
      co_await engine::Seconds(0.1);
      // a frame of no time has no rate; the label keeps the last one
      if (const float dt = world().clock().deltaTime(); dt > 0) {
        count = 1.0f / dt;
        label = Format(count);
      }
      co_await engine::Seconds(0.5);
    }
  }
}

void ShowFPS::OnGUI(engine::UiOverlay& gui) { gui.Label({10, 50, 250, 100}, label); }
