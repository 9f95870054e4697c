#pragma once
#include "pickups/Pickup.h"

// A pickup worth one diamond, the currency of continues.
class Diamont : public Pickup {
 public:
  Diamont();

 protected:
  void Credit() override;
  void Achieve() override;
};
