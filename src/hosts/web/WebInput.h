#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Input.h"

namespace hosts {

// Turns the page's touches, mouse and keys into the engine's fingers and keys. Positions
// arrive in CSS pixels from the canvas's top-left and leave in the drawing buffer's device
// pixels, origin bottom-left, y up. The mouse is one finger while its button is held; each
// touch gets the smallest free finger id. A finger is seen where it landed for the whole frame
// it began in: moves and the release within that frame reach the game the frame after, so a
// quick flick is still a swipe from where it started.
class WebInput {
 public:
  explicit WebInput(engine::Input& input) : input(input) {}

  // The canvas's size on the page (CSS pixels) and its drawing buffer (device pixels).
  void Resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
  // After each world frame: lets go of the fingers whose release was held back, so the next
  // frame hears it. (The page's events come between frames, never inside one.)
  void FrameDone();

  // A source is a touch's identifier, or kMouse.
  static constexpr int64_t kMouse = -1;
  void Down(int64_t source, double cssX, double cssY);
  void Move(int64_t source, double cssX, double cssY);
  void Up(int64_t source, double cssX, double cssY);
  void Cancel(int64_t source);
  // The page lost the player (hidden, blurred): every held finger is cancelled.
  void CancelAll();
  void Key(engine::Key key) { input.PressKey(key); }

 private:
  struct Finger {
    int64_t source = 0;
    int id = 0;
    bool released = false;  // lifted within the frame it began; the engine hears it next frame
    engine::Vec2 releasedAt{0};
    bool movePending = false;  // moved within the frame it began; the engine hears it next frame
    engine::Vec2 movedTo{0};
  };
  bool BeganThisFrame(int id) const;
  Finger* Find(int64_t source);
  engine::Vec2 ToScreen(double cssX, double cssY) const;

  engine::Input& input;
  std::vector<Finger> fingers;
  double scaleX = 1, scaleY = 1;
};

}  // namespace hosts
