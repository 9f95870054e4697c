#pragma once
#include <vector>

// A run of the same effect played each within a short gap of the last: each one rises a step,
// through the steps given in semitones, and stays at the top; a longer gap starts it again at
// the effect's own pitch.
class EffectStreak {
 public:
  // The pitch factor for the effect played now (real seconds), counted as part of the streak.
  float Next(double now, const std::vector<float>& semitones, float gap);
  int step() const { return count; }

 private:
  int count = 0;
  double last = -1e9;
};
