#pragma once
#include <SDL_events.h>

#include <vector>

#include "engine/core/Input.h"

namespace hosts {

// Turns SDL's mouse, touch, keyboard and window events into the engine's fingers and keys.
// The mouse is one finger while its left button is held; each real touch is a finger of its
// own, with SDL's wide ids mapped to the smallest free small ones. Positions come out in
// drawable pixels, origin bottom-left, y up.
class DesktopInput {
 public:
  explicit DesktopInput(engine::Input& input) : input(input) {}

  // The window in SDL's event coordinates and its drawable in pixels (they differ on high-DPI
  // screens). The drawable is the engine's screen.
  void Resize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // Call before each frame's events: lets go of the fingers whose release was held back.
  void BeginFrame();

  void Handle(const SDL_Event& event);

  // The window was closed or Ctrl+Q pressed.
  bool quitRequested() const { return quit; }

 private:
  struct Finger {
    bool mouse = false;
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    int id = 0;
    bool released = false;  // lifted within the frame it began; the engine hears it next frame
    engine::Vec2 releasedAt{0};
  };

  Finger* FindMouse();
  Finger* FindTouch(SDL_TouchID touch, SDL_FingerID finger);
  Finger* Press(Finger source, engine::Vec2 at);
  void Release(Finger& finger, engine::Vec2 at);
  void CancelAll();
  void HandleKey(const SDL_KeyboardEvent& key);
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromNormalized(float x, float y) const;

  engine::Input& input;
  std::vector<Finger> fingers;
  float scaleX = 1, scaleY = 1;
  bool quit = false;
};

}  // namespace hosts
