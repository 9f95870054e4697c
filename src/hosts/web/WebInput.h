#pragma once
#include <cstdint>

#include "engine/core/Input.h"
#include "hosts/common/PointerFingers.h"

namespace hosts {

// Turns the page's touches, mouse and keys into the engine's fingers and keys. Positions
// arrive in CSS pixels from the canvas's top-left and leave in the drawing buffer's device
// pixels, origin bottom-left, y up. The mouse is one finger while its button is held, each
// touch another; the fingers follow the one-frame rule of PointerFingers.
class WebInput {
 public:
  WebInput(engine::Input& input, PointerFingers& fingers) : input(input), fingers(fingers) {}

  // The canvas's size on the page (CSS pixels) and its drawing buffer (device pixels).
  void Resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);

  // A source is a touch's identifier, or kMouse.
  static constexpr int64_t kMouse = -1;
  void Down(int64_t source, double cssX, double cssY) { fingers.Down(PointerOf(source), ToScreen(cssX, cssY)); }
  void Move(int64_t source, double cssX, double cssY) { fingers.Move(PointerOf(source), ToScreen(cssX, cssY)); }
  void Up(int64_t source, double cssX, double cssY) { fingers.Up(PointerOf(source), ToScreen(cssX, cssY)); }
  void Cancel(int64_t source) { fingers.Cancel(PointerOf(source)); }
  void Key(engine::Key key) { input.PressKey(key); }

 private:
  static PointerFingers::Pointer PointerOf(int64_t source) {
    return source == kMouse ? PointerFingers::kMouse : PointerFingers::Pointer{0, source};
  }
  engine::Vec2 ToScreen(double cssX, double cssY) const;

  engine::Input& input;
  PointerFingers& fingers;
  double scaleX = 1, scaleY = 1;
};

}  // namespace hosts
