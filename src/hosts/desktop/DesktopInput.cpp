#include "hosts/desktop/DesktopInput.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <optional>

namespace hosts {

namespace {

// Steering goes by where the key sits, so WASD stays under the left hand on any layout.
std::optional<engine::Key> KeyFor(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W: return engine::Key::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S: return engine::Key::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A: return engine::Key::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D: return engine::Key::Right;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return engine::Key::Escape;  // a phone's back button
    default: return std::nullopt;
  }
}

bool FromMouseTouch(SDL_TouchID touch) {
#ifdef SDL_MOUSE_TOUCHID
  return touch == SDL_MOUSE_TOUCHID;
#else
  (void)touch;
  return false;
#endif
}

// each SDL finger on each device is a pointer of its own
PointerFingers::Pointer Touch(const SDL_TouchFingerEvent& e) { return {e.touchId, e.fingerId}; }

}  // namespace

void DesktopInput::Resize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  input.screenWidth = std::max(pixelWidth, 1);
  input.screenHeight = std::max(pixelHeight, 1);
  scaleX = static_cast<float>(input.screenWidth) / static_cast<float>(std::max(windowWidth, 1));
  scaleY = static_cast<float>(input.screenHeight) / static_cast<float>(std::max(windowHeight, 1));
}

engine::Vec2 DesktopInput::FromWindow(int x, int y) const {
  return {static_cast<float>(x) * scaleX, static_cast<float>(input.screenHeight) - static_cast<float>(y) * scaleY};
}

engine::Vec2 DesktopInput::FromNormalized(float x, float y) const {
  const float w = static_cast<float>(input.screenWidth), h = static_cast<float>(input.screenHeight);
  return {x * w, h - y * h};
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;  // one press is one step, however long it is held
  if (key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL)) {
    quit = true;
    return;
  }
  if (auto k = KeyFor(key.keysym)) input.PressKey(*k);
}

void DesktopInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
      // fingers held while the window loses the player are not released there: cancel them
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) fingers.CancelAll();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      fingers.CancelAll();
      break;
    case SDL_KEYDOWN:
      HandleKey(e.key);
      break;

    // SDL also reports each touch as a mouse; those copies are dropped, or one touch is two fingers
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      fingers.Down(PointerFingers::kMouse, FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      fingers.Move(PointerFingers::kMouse, FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      fingers.Up(PointerFingers::kMouse, FromWindow(e.button.x, e.button.y));
      break;

    // and the other way round, when the mouse is set to pose as a touch
    case SDL_FINGERDOWN:
      if (FromMouseTouch(e.tfinger.touchId)) break;
      fingers.Down(Touch(e.tfinger), FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      fingers.Move(Touch(e.tfinger), FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      fingers.Up(Touch(e.tfinger), FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    default:
      break;
  }
}

}  // namespace hosts
