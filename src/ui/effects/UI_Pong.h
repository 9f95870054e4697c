#pragma once
#include "ui/effects/CPong.h"

// The pop as placed on the panels: set up at creation.
class UI_Pong : public CPong {
 public:
  void Awake() override { Setting(); }
};
