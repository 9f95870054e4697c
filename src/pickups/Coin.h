#pragma once
#include "pickups/Pickup.h"

// A pickup worth one point of score; addScore itself gives the diamond of every hundredth coin.
class Coin : public Pickup {
 public:
  Coin();

 protected:
  void Credit() override;
};
