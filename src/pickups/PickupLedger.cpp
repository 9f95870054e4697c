/*
 * Writes to slot written % 256, so the 257th credit replaces the first.
 */
#include "pickups/PickupLedger.h"

void PickupLedger::Credited(const char* kind, const engine::Vec3& position, double time) {
  ring[written % kCapacity] = Entry{kind, position, time};
  ++written;
}
