#pragma once
#include "ui/effects/CEscala.h"

// The grow as placed on the panels: set up at creation.
class UI_Escala : public CEscala {
 public:
  void Awake() override { Setting(); }
};
