#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/WorldService.h"

namespace engine {

class World;

// Vibration, where the device has it. The game asks for a pulse at a moment a player should
// feel (a death, a shield taking a hit); a host whose device can vibrate installs the sink
// that does it. Pulses are counted whether or not anything vibrates, so a test or the
// headless snapshot can see them; a player who turns vibration off stops the sink, not the count.
class Haptics final : public WorldService {
 public:
  using Sink = std::function<void(int milliseconds)>;

  explicit Haptics(World&) {}

  void Install(Sink sink) { device = std::move(sink); }
  void SetEnabled(bool on) { enabled = on; }
  bool isEnabled() const { return enabled; }

  void Pulse(int milliseconds);

  uint64_t pulses() const { return pulseCount; }
  int lastPulseMs() const { return lastMs; }

 private:
  Sink device;
  bool enabled = true;
  uint64_t pulseCount = 0;
  int lastMs = 0;
};

}  // namespace engine
