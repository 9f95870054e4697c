#pragma once
#include "pickups/Pickup.h"

// A pickup worth one cup, for the missions and the totals.
class Cup : public Pickup {
 public:
  Cup();

 protected:
  void Credit() override;
  void Achieve() override;
};
