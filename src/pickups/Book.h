#pragma once
#include "pickups/Pickup.h"

// A pickup worth one book, for the missions and the totals.
class Book : public Pickup {
 public:
  Book();

 protected:
  void Credit() override;
  void Achieve() override;
};
