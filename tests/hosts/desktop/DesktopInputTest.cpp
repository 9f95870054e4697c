/*
 * Feeds hand-built SDL events to the desktop translation and checks the touches, key presses and
 * quit request that come out. Events go into DesktopInput, which works through PointerFingers on
 * an engine::Input, and the tests read the touches and keys back from that last object. Nothing
 * passes through SDL's own queue, so no window is needed. What a test sees depends on where a
 * frame ends: a finger's phase lasts for one frame, and a release can be held back until the next.
 * Tests that run a table of cases build all three objects anew for each case, so no finger or key
 * carries over.
 */
#include "hosts/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace hosts {
namespace {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// `which` tells a real mouse (0 here) from the mouse events SDL makes out of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  return MouseButton(SDL_MOUSEBUTTONDOWN, x, y, button, which);
}
SDL_Event MouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  return MouseButton(SDL_MOUSEBUTTONUP, x, y, button, which);
}
// The motion's own button state stays 0, so whether the button is held can be known only from an
// earlier down event.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// x and y are fractions of the window from 0 to 1, not points as for the mouse. The default touch
// 7 is just some device that is not SDL_MOUSE_TOUCHID; pass another number to act as a second
// device.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// The scancode is the key's place and the sym is its letter. They are separate arguments so that a
// case can make them disagree, as other keyboard layouts do. A nonzero repeat marks the events SDL
// sends while a key stays down.
SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// A 540x960 window; the host's frame is: the events, the game's frame (which ends the input's
// frame), then what the fingers held back.
class DesktopInputTest : public ::testing::Test {
 protected:
  DesktopInputTest() { desktop.Resize(540, 960, 540, 960); }

  // All events of one call, and of calls with no EndFrame between them, fall into the same frame.
  void Events(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) desktop.Handle(e);
  }
  // The order matters: a held-back release must arrive after the old frame is closed. With
  // FrameDone first, the Ended phase would land in the frame being closed and be gone before a
  // test could look at it.
  void EndFrame() {
    input.EndFrame();
    fingers.FrameDone();
  }

  // Searches by finger id because a touch's index need not equal its id. It returns null when no
  // such finger is down, so a test that is not sure of the finger asserts on the pointer first.
  const engine::Touch* Touch(int fingerId) const {
    for (int i = 0; i < input.touchCount(); ++i)
      if (input.GetTouch(i).fingerId == fingerId) return &input.GetTouch(i);
    return nullptr;
  }
  // The ids come in the input's own order, unsorted, so comparing with a list checks the order as
  // well as the ids.
  std::vector<int> FingerIds() const {
    std::vector<int> ids;
    for (int i = 0; i < input.touchCount(); ++i) ids.push_back(input.GetTouch(i).fingerId);
    return ids;
  }

  // Members are built in the order they are declared, and the later two are given references to
  // the earlier ones, so input must stay first and desktop last.
  engine::Input input;
  PointerFingers fingers{input};
  DesktopInput desktop{input, fingers};
};

// ---- coordinates: SDL's top-left, y-down points become bottom-left, y-up drawable pixels

struct PositionCase {
  const char* name;
  int pixelWidth, pixelHeight;  // the window stays 540x960 in points
  SDL_Event down;
  Vec2 expected;
};

TEST_F(DesktopInputTest, PositionsArePixelsFromTheBottomLeft) {
  // Mouse points are scaled to pixels and then flipped. On the high-DPI screen (100, 200) doubles
  // to (200, 400), and y becomes 1920 - 400 = 1520. Touch fractions are multiplied by the pixel
  // size instead: (0.25, 0.1) of 540x960 is (135, 96), and y becomes 960 - 96 = 864.
  const PositionCase cases[] = {
      {"mouse at the top-left corner", 540, 960, MouseDown(0, 0), {0, 960}},
      {"mouse at the bottom-right corner", 540, 960, MouseDown(540, 960), {540, 0}},
      {"mouse inside", 540, 960, MouseDown(100, 200), {100, 760}},
      {"mouse on a high-DPI screen", 1080, 1920, MouseDown(100, 200), {200, 1520}},
      {"touch inside", 540, 960, Finger(SDL_FINGERDOWN, 1, 0.25f, 0.1f), {135, 864}},
      {"touch at the bottom-left", 540, 960, Finger(SDL_FINGERDOWN, 1, 0.0f, 1.0f), {0, 0}},
      {"touch on a high-DPI screen", 1080, 1920, Finger(SDL_FINGERDOWN, 1, 0.5f, 0.75f), {540, 480}},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Input fresh;
    PointerFingers freshFingers(fresh);
    DesktopInput translate(fresh, freshFingers);
    translate.Resize(540, 960, c.pixelWidth, c.pixelHeight);
    translate.Handle(c.down);
    EXPECT_EQ(fresh.screenWidth, c.pixelWidth);
    EXPECT_EQ(fresh.screenHeight, c.pixelHeight);
    ASSERT_EQ(fresh.touchCount(), 1);
    EXPECT_FLOAT_EQ(fresh.GetTouch(0).position.x, c.expected.x);
    EXPECT_FLOAT_EQ(fresh.GetTouch(0).position.y, c.expected.y);
  }
}

TEST_F(DesktopInputTest, AResizeMovesLaterPositionsAndTheScreen) {
  desktop.Resize(1000, 500, 1000, 500);
  EXPECT_EQ(input.screenWidth, 1000);
  EXPECT_EQ(input.screenHeight, 500);
  Events({MouseDown(10, 100)});
  // The flip uses the new height: 500 - 100 = 400. With the fixture's 960 it would be 860.
  EXPECT_FLOAT_EQ(Touch(0)->position.y, 400);
}

// ---- the mouse is one finger while the left button is held

TEST_F(DesktopInputTest, TheMouseIsAFingerWhileTheButtonIsHeld) {
  Events({MouseMotion(50, 50)});
  EXPECT_EQ(input.touchCount(), 0) << "moving the mouse with no button held touches nothing";

  Events({MouseDown(100, 100)});
  ASSERT_NE(Touch(0), nullptr);
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Began);
  EndFrame();

  // From (100, 100) to (130, 90) in points is from (100, 860) to (130, 870) in pixels, so the
  // delta is +30, +10.
  Events({MouseMotion(130, 90)});
  ASSERT_NE(Touch(0), nullptr);
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Touch(0)->deltaPosition.x, 30);
  EXPECT_FLOAT_EQ(Touch(0)->deltaPosition.y, 10) << "moving up the window is up in the engine";
  EndFrame();

  // The release is 10 points to the right of the last motion, which shows that the up event's own
  // position is used.
  Events({MouseUp(140, 90)});
  ASSERT_NE(Touch(0), nullptr);
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Touch(0)->position.x, 140);
  // An ended finger is still listed during the frame of its release and leaves the list when that
  // frame ends.
  EndFrame();
  EXPECT_EQ(input.touchCount(), 0);

  Events({MouseMotion(200, 200)});
  EXPECT_EQ(input.touchCount(), 0) << "after the release the mouse is no finger";
}

TEST_F(DesktopInputTest, OtherButtonsAndTouchCopiesOfTheMouseAreNoFingers) {
  Events({MouseDown(100, 100, SDL_BUTTON_RIGHT), MouseDown(100, 100, SDL_BUTTON_MIDDLE)});
  EXPECT_EQ(input.touchCount(), 0);

  // SDL reports every touch a second time as a mouse: only the touch counts
  Events({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), MouseDown(270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(FingerIds(), std::vector<int>{0});
  EndFrame();
  // 0.6 of 540 is 324, the same x as the mouse copy, so the position cannot show a doubled finger;
  // the list of ids does.
  Events({Finger(SDL_FINGERMOTION, 5, 0.6f, 0.5f), MouseMotion(324, 480, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(FingerIds(), std::vector<int>{0});
  EXPECT_FLOAT_EQ(Touch(0)->position.x, 324);
  EndFrame();
  Events({Finger(SDL_FINGERUP, 5, 0.6f, 0.5f), MouseUp(324, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(FingerIds(), std::vector<int>{0});
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Ended);
  EndFrame();
  EXPECT_EQ(input.touchCount(), 0);

  // and the other way round: a mouse posing as a touch is still the one mouse finger
  Events({MouseDown(10, 10), Finger(SDL_FINGERDOWN, 0, 0.02f, 0.01f, SDL_MOUSE_TOUCHID)});
  EXPECT_EQ(FingerIds(), std::vector<int>{0});
}

// ---- real touches: SDL's wide ids become the smallest free small ones

TEST_F(DesktopInputTest, TouchesTakeTheSmallestFreeFingerIds) {
  const SDL_FingerID a = 0x7fff0001, b = 0x7fff0002, c = 0x7fff0003;
  Events({Finger(SDL_FINGERDOWN, a, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, b, 0.2f, 0.2f)});
  EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1}));
  EndFrame();

  // The id becomes free only once the frame that shows the Ended phase is over, hence the EndFrame
  // before the next finger goes down.
  Events({Finger(SDL_FINGERUP, a, 0.1f, 0.1f)});
  EndFrame();
  EXPECT_EQ(FingerIds(), std::vector<int>{1});

  // the freed id goes to the next finger down, the mouse included
  Events({Finger(SDL_FINGERDOWN, c, 0.3f, 0.3f), MouseDown(5, 5)});
  // Finger b still holds 1, so c takes the freed 0 and the mouse takes 2. New touches are
  // appended, which is why 1 comes first.
  EXPECT_EQ(FingerIds(), (std::vector<int>{1, 0, 2}));
  EndFrame();

  // each SDL finger moves its own engine finger, even when two devices reuse a number
  Events({Finger(SDL_FINGERMOTION, b, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, c, 0.5f, 0.5f, 8)});
  // The second motion has c's number but comes from device 8 while c went down on device 7, so a
  // finger is found by device and number together.
  EXPECT_EQ(Touch(1)->phase, TouchPhase::Moved);
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Stationary) << "the same finger number on another device";
}

TEST_F(DesktopInputTest, FingersPastTheEnginesRoomAreDroppedWithTheirMoves) {
  for (int f = 0; f < engine::Input::kMaxTouches + 1; ++f)
    desktop.Handle(Finger(SDL_FINGERDOWN, 100 + f, 0.05f * static_cast<float>(f), 0.5f));
  EXPECT_EQ(input.touchCount(), engine::Input::kMaxTouches);
  EndFrame();

  // The last finger of the loop above, the one that found no room.
  const SDL_FingerID extra = 100 + engine::Input::kMaxTouches;
  Events({Finger(SDL_FINGERMOTION, extra, 0.9f, 0.9f), Finger(SDL_FINGERUP, extra, 0.9f, 0.9f)});
  // Stationary on every touch shows that the dropped finger's move and release were not given to
  // some other finger.
  for (int i = 0; i < input.touchCount(); ++i) EXPECT_EQ(input.GetTouch(i).phase, TouchPhase::Stationary);

  // once one lifts, a new finger has room again
  Events({Finger(SDL_FINGERUP, 100, 0.0f, 0.5f)});
  EndFrame();
  Events({Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f)});
  // Finger 100 went down first and so held id 0, which the new finger now takes.
  ASSERT_NE(Touch(0), nullptr);
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Began);
}

// ---- a tap shorter than a frame still begins before it ends

TEST_F(DesktopInputTest, ATapWithinOneFrameBeginsThenEndsNextFrame) {
  struct Case {
    const char* name;
    SDL_Event down, up;
    // Where the finger lifted, in pixels. The delayed release must keep this position: the touch
    // lifts at 0.25 of 960, which is 240 from the top and 720 from the bottom.
    Vec2 upAt;
  };
  const Case cases[] = {
      {"mouse", MouseDown(100, 100), MouseUp(110, 100), {110, 860}},
      {"touch", Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.5f, 0.25f), {270, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Input fresh;
    PointerFingers freshFingers(fresh);
    DesktopInput translate(fresh, freshFingers);
    translate.Resize(540, 960, 540, 960);

    translate.Handle(c.down);
    translate.Handle(c.up);
    // Both events are in, yet only the beginning shows; an Ended phase in this frame would hide
    // the press from the game.
    ASSERT_EQ(fresh.touchCount(), 1);
    EXPECT_EQ(fresh.GetTouch(0).phase, TouchPhase::Began);
    fresh.EndFrame();

    freshFingers.FrameDone();
    ASSERT_EQ(fresh.touchCount(), 1);
    EXPECT_EQ(fresh.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(fresh.GetTouch(0).position.x, c.upAt.x);
    EXPECT_FLOAT_EQ(fresh.GetTouch(0).position.y, c.upAt.y);
    fresh.EndFrame();
    EXPECT_EQ(fresh.touchCount(), 0);
  }
}

TEST_F(DesktopInputTest, AQuickSecondTapWaitsForTheFirstsIdToFree) {
  Events({MouseDown(10, 10), MouseUp(10, 10), MouseDown(20, 20)});
  EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1})) << "the held-back release still owns id 0";
  EndFrame();
  // No new events: the Ended phase below comes from FrameDone inside EndFrame.
  Events({});
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(Touch(1)->phase, TouchPhase::Stationary);
}

TEST_F(DesktopInputTest, LosingTheWindowCancelsTheHeldFingers) {
  Events({MouseDown(10, 10), Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)});
  EndFrame();
  Events({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  // Canceled fingers stay listed for this one frame, like ended ones.
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(Touch(0)->phase, TouchPhase::Canceled);
  EXPECT_EQ(Touch(1)->phase, TouchPhase::Canceled);
  EndFrame();

  // the releases that come later belong to no finger
  Events({MouseUp(10, 10), Finger(SDL_FINGERUP, 4, 0.5f, 0.5f), MouseMotion(30, 30)});
  EXPECT_EQ(input.touchCount(), 0);
}

// ---- keys

TEST_F(DesktopInputTest, ArrowsWasdAndEscapeAreTheGamesKeys) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    // Empty means that none of the game's keys may go down.
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_UP, SDLK_UP, Key::Up},          {SDL_SCANCODE_W, SDLK_w, Key::Up},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, Key::Down},    {SDL_SCANCODE_S, SDLK_s, Key::Down},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},    {SDL_SCANCODE_A, SDLK_a, Key::Left},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, Key::Right}, {SDL_SCANCODE_D, SDLK_d, Key::Right},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
      {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, Key::Escape},
      // on AZERTY the key at W's place says "z": the place counts, not the letter
      {SDL_SCANCODE_W, SDLK_z, Key::Up},            {SDL_SCANCODE_Q, SDLK_a, std::nullopt},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, std::nullopt}, {SDL_SCANCODE_RETURN, SDLK_RETURN, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    engine::Input fresh;
    PointerFingers freshFingers(fresh);
    DesktopInput translate(fresh, freshFingers);
    translate.Handle(KeyDown(c.scancode, c.sym));
    // Each case checks all five keys, so a press of a wrong key fails too. An empty c.key equals
    // no key, so every check then expects false.
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Escape})
      EXPECT_EQ(fresh.GetKeyDown(k), c.key == k) << static_cast<int>(k);
    EXPECT_FALSE(translate.quitRequested());
  }
}

TEST_F(DesktopInputTest, AHeldKeyPressesOnce) {
  Events({KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT)});
  EXPECT_TRUE(input.GetKeyDown(Key::Left));
  EndFrame();
  // These repeats come in a later frame, where they must not count as a new press.
  Events({KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 1), KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 1)});
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
}

TEST_F(DesktopInputTest, ClosingTheWindowOrCtrlQQuitsButEscapeDoesNot) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool quits;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Case cases[] = {
      {"SDL_QUIT", quit, true},
      {"window close", WindowEvent(SDL_WINDOWEVENT_CLOSE), true},
      {"left Ctrl+Q", KeyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL), true},
      {"right Ctrl+Q", KeyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_RCTRL), true},
      {"Q alone", KeyDown(SDL_SCANCODE_Q, SDLK_q), false},
      {"Escape", KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false},
      {"Ctrl+Escape", KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LCTRL), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Input fresh;
    PointerFingers freshFingers(fresh);
    // A new translator per case, so a quit asked for in one case cannot show up in the next.
    DesktopInput translate(fresh, freshFingers);
    translate.Handle(c.event);
    EXPECT_EQ(translate.quitRequested(), c.quits);
  }
}

}  // namespace
}  // namespace hosts
