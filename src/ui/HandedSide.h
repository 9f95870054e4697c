#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Puts its widget on the other side of its parent for a player who holds the phone in the left
// hand: the corner controls (pause, close, back) come under that thumb, and what shares their
// strip moves across to make room. Laid out for the right hand; mirrored about the parent's
// middle while the stored choice says left.
class HandedSide : public engine::Component {
 public:
  // designer-set: 0 mirrors the widget; otherwise it keeps its side and moves this far along x
  // (a counter that makes room for the corner control beside it, keeping the counters' order)
  float shift = 0;

  void Start() override;
  void Update() override;

 private:
  void Place(bool left);

  bool taken = false;
  engine::Vec2 anchorMin{0}, anchorMax{0}, pivot{0}, position{0};
  uint32_t seen = 0;
};
