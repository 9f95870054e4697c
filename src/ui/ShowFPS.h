#pragma once
#include <string>

#include "engine/ui/OverlayGui.h"

// A diagnostic overlay: the measured frame rate, refreshed about every 0.6 s, in a corner.
class ShowFPS : public engine::OverlayGui {
 public:
  std::string label;
  float count = 0;

  void Start() override;
  void OnGUI(engine::UiOverlay& gui) override;

  // "FPS :" and the rate rounded to the nearest whole number, halves to even.
  static std::string Format(float rate);

 private:
  engine::Routine Measure();
};
