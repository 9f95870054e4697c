#include "hosts/common/ReplayTheatreTap.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "hosts/common/ReplayTheatreSound.h"

namespace hosts {

ReplayTheatreTap::ReplayTheatreTap(engine::Mixer& m, ReplayTheatreSound& s) : mixer(m), sound(s), block(2 * kBlock) {}

void ReplayTheatreTap::Advance(double realSeconds) {
  // the fraction of a frame a frame time leaves is carried, so nothing drifts over a session
  owed += std::max(realSeconds, 0.0) * mixer.outputRate();
  while (owed >= 1) {
    const int n = static_cast<int>(std::min(std::floor(owed), static_cast<double>(kBlock)));
    mixer.Render(block.data(), n);
    sound.Take(block.data(), n);
    owed -= n;
  }
}

}  // namespace hosts
