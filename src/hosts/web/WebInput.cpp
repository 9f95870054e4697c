/*
 * Resize stores the buffer-to-CSS ratios that ToScreen applies to each later pointer position.
 */
#include "hosts/web/WebInput.h"

#include <algorithm>

namespace hosts {

void WebInput::Resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
  input.screenWidth = std::max(pixelWidth, 1);
  input.screenHeight = std::max(pixelHeight, 1);
  // The floor of 1 keeps a zero-sized canvas from dividing by zero.
  scaleX = input.screenWidth / std::max(cssWidth, 1.0);
  scaleY = input.screenHeight / std::max(cssHeight, 1.0);
}

engine::Vec2 WebInput::ToScreen(double cssX, double cssY) const {
  // Flips y: height 1600 at scale 2 turns cssY 100 into 1400.
  return {static_cast<float>(cssX * scaleX), static_cast<float>(input.screenHeight - cssY * scaleY)};
}

}  // namespace hosts
