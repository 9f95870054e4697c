#pragma once
#include <cstdint>

namespace engine {

// Sums of frame times drift by rounding: a wait of 0.1 s over ten 0.01 s frames must end on the
// tenth, and a designer's float delay of 0.1 is a hair above 0.1, so time comparisons allow this much.
inline constexpr double kTimeTolerance = 1e-6;

// Engine time. The host hands in real seconds each frame; game time is real time scaled by
// timeScale. Physics runs on fixed steps of fixedDeltaTime that catch up with game time.
class Clock {
 public:
  // Advances one frame by realSeconds of wall time (clamped to maximumDeltaTime).
  void Advance(double realSeconds);

  // inside a fixed step the frame's delta is the fixed step, as the physics moments expect
  float deltaTime() const { return inFixedStep ? fixedDeltaTime : static_cast<float>(scaledDelta); }
  float unscaledDeltaTime() const { return static_cast<float>(realDelta); }
  double time() const { return scaledTime; }              // game time since start
  double unscaledTime() const { return realTime; }        // real time since start
  uint64_t frameCount() const { return frames; }

  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;  // a long stall is not replayed as one huge step

  // The fixed-step clock, driven by the frame function.
  double fixedTime() const { return fixedClock; }
  bool TakeFixedStep();  // true while a fixed step is due; advances the fixed clock by one step
  bool inFixedStep = false;
  uint64_t fixedStepCount() const { return fixedSteps; }

 private:
  double scaledDelta = 0, realDelta = 0, scaledTime = 0, realTime = 0, fixedClock = 0;
  uint64_t frames = 0;
  uint64_t fixedSteps = 0;
};

}  // namespace engine
