#pragma once
#include <array>
#include <bitset>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase phase);
bool ParseTouchPhase(const char* name, TouchPhase& out);

// Positions are in screen pixels with the origin at the bottom-left corner and y growing
// upwards; every host converts its own coordinates to this.
struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Up, Down, Left, Right, Escape, Count };

// One frame's touches and keys. Hosts report what the fingers did; the phases age by
// themselves at the end of each frame (began and moved become stationary, ended ones go).
class Input {
 public:
  static constexpr int kMaxTouches = 10;

  // The touches the game sees: every touch but those the user interface has claimed (a touch
  // that began on a control belongs to it until it ends).
  int touchCount() const { return count - claimedCount; }
  const Touch& GetTouch(int index) const;
  // Every touch, claimed or not, for the user interface and the hosts.
  int allTouchCount() const { return count; }
  const Touch& GetAnyTouch(int index) const { return touches[static_cast<size_t>(index)]; }
  bool IsClaimed(int fingerId) const;
  // The finger's touch is the user interface's from now until it ends.
  void Claim(int fingerId);
  bool GetKeyDown(Key key) const { return keysDown.test(static_cast<size_t>(key)); }

  int screenWidth = 1080;
  int screenHeight = 1920;
  // The screen's edges that a notch, rounded corners or a home bar cover, in pixels: the user
  // interface stands inside them, while the 3D scene still fills the whole screen.
  struct SafeInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const SafeInsets&) const = default;
  };
  SafeInsets safeInsets;

  // Host side.
  void FingerDown(int fingerId, Vec2 position);
  void FingerMove(int fingerId, Vec2 position);
  void FingerUp(int fingerId, Vec2 position);
  void FingerCancel(int fingerId);
  // Sets a finger's phase outright (the headless script says exactly what a frame sees).
  void SetFinger(int fingerId, Vec2 position, TouchPhase phase);
  // Sets a finger's whole record as a frame saw it, movement included (a replay plays it back).
  void SetTouch(const Touch& touch);
  void PressKey(Key key) { keysDown.set(static_cast<size_t>(key)); }
  void EndFrame();

 private:
  Touch* Find(int fingerId);
  std::array<Touch, kMaxTouches> touches{};
  std::array<bool, kMaxTouches> claimed{};
  int count = 0;
  int claimedCount = 0;
  std::bitset<static_cast<size_t>(Key::Count)> keysDown;
};

}  // namespace engine
