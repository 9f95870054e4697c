/*
 * Records each positive pulse before passing it to an enabled, installed sink.
 */
#include "engine/services/Haptics.h"

namespace engine {

void Haptics::Pulse(int milliseconds) {
  if (milliseconds <= 0) return;
  ++pulseCount;
  lastMs = milliseconds;
  if (enabled && device) device(milliseconds);
}

}  // namespace engine
