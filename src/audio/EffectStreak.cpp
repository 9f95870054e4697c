/*
 * Turns the time between plays into a pitch factor.
 */
#include "audio/EffectStreak.h"

#include <algorithm>
#include <cmath>

float EffectStreak::Next(double now, const std::vector<float>& semitones, float gap) {
  if (semitones.empty()) return 1.0f;
  count = now - last <= gap ? count + 1 : 0;
  last = now;
  const size_t at = std::min(static_cast<size_t>(count), semitones.size() - 1);
  // Twelve semitones double the pitch: 12 gives 2.
  return std::exp2(semitones[at] / 12.0f);
}
