#pragma once
#include <SDL_events.h>

#include "engine/core/Input.h"
#include "hosts/common/PointerFingers.h"

namespace hosts {

// Turns SDL's mouse, touch, keyboard and window events into the engine's fingers and keys.
// The mouse is one finger while its left button is held; each real touch is a finger of its
// own. Positions come out in drawable pixels, origin bottom-left, y up; the fingers follow the
// one-frame rule of PointerFingers.
class DesktopInput {
 public:
  DesktopInput(engine::Input& input, PointerFingers& fingers) : input(input), fingers(fingers) {}

  // The window in SDL's event coordinates and its drawable in pixels (they differ on high-DPI
  // screens). The drawable is the engine's screen.
  void Resize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  void Handle(const SDL_Event& event);

  // The window was closed or Ctrl+Q pressed.
  bool quitRequested() const { return quit; }

 private:
  void HandleKey(const SDL_KeyboardEvent& key);
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromNormalized(float x, float y) const;

  engine::Input& input;
  PointerFingers& fingers;
  float scaleX = 1, scaleY = 1;
  bool quit = false;
};

}  // namespace hosts
