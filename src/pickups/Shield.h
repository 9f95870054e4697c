#pragma once
#include "pickups/Pickup.h"

// The timed protection: shows (or refills) the shield bar and turns the runner's obstacle and
// ground-trap checks off until the bar runs out.
class Shield : public Pickup {
 public:
  Shield();

 protected:
  void Credit() override;
};
