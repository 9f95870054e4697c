#include "hosts/web/WebInput.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// A 390 x 844 CSS-pixel canvas on a screen of two device pixels per CSS pixel.
struct WebInputTest : ::testing::Test {
  engine::Input input;
  PointerFingers fingers{input};
  WebInput web{input, fingers};
  void SetUp() override { web.Resize(390, 844, 780, 1688); }
  const engine::Touch& Only() {
    EXPECT_EQ(input.touchCount(), 1);
    return input.GetTouch(0);
  }
};

TEST_F(WebInputTest, PositionsAreDevicePixelsFromTheBottomLeft) {
  EXPECT_EQ(input.screenWidth, 780);
  EXPECT_EQ(input.screenHeight, 1688);
  struct Case { double x, y; Vec2 expected; };
  for (const Case& c : {Case{0, 0, {0, 1688}}, Case{390, 844, {780, 0}}, Case{100, 200, {200, 1288}}}) {
    web.Down(1, c.x, c.y);
    EXPECT_EQ(Only().position, c.expected) << c.x << "," << c.y;
    web.Cancel(1);
    input.EndFrame();
  }
}

TEST_F(WebInputTest, ASwipeBeginsMovesAndEndsAsOneFinger) {
  web.Down(42, 195, 422);
  EXPECT_EQ(Only().phase, TouchPhase::Began);
  input.EndFrame();
  fingers.FrameDone();
  web.Move(42, 195, 322);
  EXPECT_EQ(Only().phase, TouchPhase::Moved);
  EXPECT_EQ(Only().deltaPosition, Vec2(0, 200));
  input.EndFrame();
  fingers.FrameDone();
  web.Up(42, 195, 322);
  EXPECT_EQ(Only().phase, TouchPhase::Ended);
  input.EndFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WebInputTest, ATapWithinOneFrameIsSeenToBeginThenEndsNextFrame) {
  web.Down(WebInput::kMouse, 10, 10);
  web.Up(WebInput::kMouse, 10, 10);
  EXPECT_EQ(Only().phase, TouchPhase::Began);
  input.EndFrame();
  fingers.FrameDone();
  EXPECT_EQ(Only().phase, TouchPhase::Ended);
  input.EndFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

// A flick faster than a frame: the game still sees it start where it landed and end where it
// was let go, so it reads as a swipe and not as a tap at its end.
TEST_F(WebInputTest, AFlickWithinOneFrameBeginsWhereItLandedAndEndsWhereItWasLetGo) {
  web.Down(7, 195, 422);
  web.Move(7, 195, 372);
  web.Move(7, 195, 322);
  web.Up(7, 195, 322);
  EXPECT_EQ(Only().phase, TouchPhase::Began);
  EXPECT_EQ(Only().position, Vec2(390, 844));
  input.EndFrame();
  fingers.FrameDone();
  EXPECT_EQ(Only().phase, TouchPhase::Ended);
  EXPECT_EQ(Only().position, Vec2(390, 1044));
  input.EndFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WebInputTest, TouchesTakeTheSmallestFreeIdsAndAnEleventhIsIgnored) {
  for (int64_t source = 1000; source < 1011; ++source) web.Down(source, 1, 1);
  ASSERT_EQ(input.touchCount(), engine::Input::kMaxTouches);
  for (int i = 0; i < input.touchCount(); ++i) EXPECT_EQ(input.GetTouch(i).fingerId, i);
  web.Move(1010, 5, 5);  // the ignored one moves nothing
  for (int i = 0; i < input.touchCount(); ++i) EXPECT_EQ(input.GetTouch(i).phase, TouchPhase::Began);
  input.EndFrame();
  fingers.FrameDone();
  web.Up(1003, 1, 1);
  input.EndFrame();
  web.Down(2000, 1, 1);
  bool reused = false;
  for (int i = 0; i < input.touchCount(); ++i)
    reused |= input.GetTouch(i).fingerId == 3 && input.GetTouch(i).phase == TouchPhase::Began;
  EXPECT_TRUE(reused);
}

TEST_F(WebInputTest, LeavingThePageCancelsHeldFingersAndDeliversHeldBackReleases) {
  web.Down(1, 10, 10);
  input.EndFrame();
  fingers.FrameDone();
  web.Down(2, 20, 20);
  web.Up(2, 20, 20);  // released within its frame: held back
  fingers.CancelAll();
  ASSERT_EQ(input.touchCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const engine::Touch& t = input.GetTouch(i);
    EXPECT_EQ(t.phase, t.fingerId == 0 ? TouchPhase::Canceled : TouchPhase::Ended);
  }
  input.EndFrame();
  fingers.FrameDone();
  EXPECT_EQ(input.touchCount(), 0);
  web.Move(1, 30, 30);  // the cancelled finger is gone
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace hosts
