#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Input.h"

namespace hosts {

// The engine's fingers from a host's pointers: the mouse while its button is held, and each
// touch. A host turns its events into screen pixels (origin bottom-left, y up) and names each
// pointer; each gets the smallest free finger id. A finger is seen where it landed for the
// whole frame it began in: its moves and its release within that frame reach the game the
// frame after, so a tap is seen to begin and a flick faster than a frame is still a swipe
// from where it started.
class PointerFingers {
 public:
  // A pointer as the host knows it: the device and the finger on it.
  struct Pointer {
    int64_t device = 0;
    int64_t finger = 0;
    bool operator==(const Pointer&) const = default;
  };
  static constexpr Pointer kMouse{-1, -1};

  explicit PointerFingers(engine::Input& input) : input(input) {}

  void Down(Pointer pointer, engine::Vec2 at);
  void Move(Pointer pointer, engine::Vec2 at);
  void Up(Pointer pointer, engine::Vec2 at);
  void Cancel(Pointer pointer);
  // The game lost the player (a lost focus, a hidden page): every held finger is cancelled,
  // and the releases held back are let go.
  void CancelAll();
  // After each world frame: what was held back reaches the engine, for the next frame.
  void FrameDone();

 private:
  struct Finger {
    Pointer pointer;
    int id = 0;
    bool released = false;  // lifted within the frame it began
    engine::Vec2 releasedAt{0};
    bool movePending = false;  // moved within the frame it began
    engine::Vec2 movedTo{0};
  };
  bool BeganThisFrame(int id) const;
  Finger* Find(Pointer pointer);
  void Forget(int id);

  engine::Input& input;
  std::vector<Finger> fingers;
};

}  // namespace hosts
