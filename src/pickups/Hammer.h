#pragma once
#include "pickups/Pickup.h"

// A pickup worth one hammer, for the missions and the totals.
class Hammer : public Pickup {
 public:
  Hammer();

 protected:
  void Credit() override;
  void Achieve() override;
};
