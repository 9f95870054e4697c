#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {

namespace {
constexpr int kBlock = 1024;
}

NullAudioDevice::NullAudioDevice(Mixer& m) : mixer(m), block(2 * kBlock) {}

void NullAudioDevice::Advance(double realSeconds) {
  // frames are counted from the whole elapsed time, so frame times that do not divide the rate
  // lose nothing over a run
  elapsed += realSeconds;
  const uint64_t due = static_cast<uint64_t>(std::floor(elapsed * mixer.outputRate() + 1e-6));
  while (rendered < due) {
    const int n = static_cast<int>(std::min<uint64_t>(due - rendered, kBlock));
    mixer.Render(block.data(), n);
    if (listener) listener(block.data(), n);
    rendered += static_cast<uint64_t>(n);
  }
}

}  // namespace engine
