/*
 * Plays short lists of pointer events into a fresh engine::Input through PointerFingers and
 * compares, frame by frame, the fingers a game would read. Each Step is an event or a frame; a
 * Frame step writes the input out with Seen, then calls EndFrame and FrameDone, which is when
 * changes held back from the last frame come through. The cases pin the timing: a press and
 * release inside one frame are spread over two, and an id is free again only after its end has
 * been shown. A second test fills the input to kMaxTouches and checks that a lifted finger makes
 * room.
 */
#include "hosts/common/PointerFingers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace hosts {
namespace {

using engine::Vec2;
using Pointer = PointerFingers::Pointer;

// One thing a host reports between frames, or the frame itself.
struct Step {
  // CancelAll and Frame concern no single pointer, so those steps leave the two fields below at
  // their defaults.
  enum Op { Down, Move, Up, Cancel, CancelAll, Frame } op;
  Pointer pointer{};
  Vec2 at{0};
};
Step D(Pointer p, float x, float y) { return {Step::Down, p, {x, y}}; }
Step M(Pointer p, float x, float y) { return {Step::Move, p, {x, y}}; }
Step U(Pointer p, float x, float y) { return {Step::Up, p, {x, y}}; }
Step C(Pointer p) { return {Step::Cancel, p}; }
const Step kCancelAll{Step::CancelAll};
const Step F{Step::Frame};

constexpr Pointer kMouse = PointerFingers::kMouse;
// kTouchB and kOtherDeviceB share their second number and differ in the first, so a match on the
// second alone would merge them; the cases expect ids 0 and 2 for the two.
constexpr Pointer kTouchA{7, 1}, kTouchB{7, 2}, kOtherDeviceB{8, 2};

// What the game sees in a frame: each finger as "id phase x,y", by id.
std::string Seen(const engine::Input& input) {
  std::ostringstream out;
  // Going by id first makes the text independent of the order in which the input stores its
  // touches.
  for (int id = 0; id < engine::Input::kMaxTouches; ++id)
    for (int i = 0; i < input.allTouchCount(); ++i) {
      const engine::Touch& t = input.GetAnyTouch(i);
      if (t.fingerId != id) continue;
      if (out.tellp() > 0) out << "; ";
      out << id << " " << engine::TouchPhaseName(t.phase) << " " << t.position.x << "," << t.position.y;
    }
  return out.str();
}

TEST(PointerFingers, EachSequenceGivesTheFingersTheGameMustSee) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> frames;  // what each Frame step showed the game
  };
  // The last case traced: A is down and seen. B then lands at 20,20, moves to 40,40 and lifts at
  // 30,30 within one frame, and CancelAll follows. The next frame shows A canceled and B ended at
  // 30,30; 40,40 is never shown, and A's later move finds no finger.
  const Case cases[] = {
      {"a tap inside one frame is seen to begin, and ends the frame after",
       {D(kMouse, 100, 100), U(kMouse, 100, 100), F, F, F},
       {"0 began 100,100", "0 ended 100,100", ""}},
      {"a 200 px drag inside one frame begins where it landed and ends where it was let go: a swipe",
       {D(kTouchA, 540, 900), M(kTouchA, 540, 1000), M(kTouchA, 540, 1100), U(kTouchA, 540, 1100), F, F},
       {"0 began 540,900", "0 ended 540,1100"}},
      {"a move in the frame it began waits for the next frame",
       {D(kTouchA, 10, 10), M(kTouchA, 10, 60), F, F, F},
       {"0 began 10,10", "0 moved 10,60", "0 stationary 10,60"}},
      {"a swipe over frames moves and ends as it goes",
       {D(kMouse, 10, 10), F, M(kMouse, 10, 110), F, U(kMouse, 20, 210), F, F},
       {"0 began 10,10", "0 moved 10,110", "0 ended 20,210", ""}},
      {"the mouse and each touch are fingers of their own, taking the smallest free ids",
       {D(kTouchA, 1, 1), D(kMouse, 2, 2), F, U(kTouchA, 1, 1), F, D(kTouchB, 3, 3), D(kOtherDeviceB, 4, 4), F},
       {"0 began 1,1; 1 began 2,2", "0 ended 1,1; 1 stationary 2,2", "0 began 3,3; 1 stationary 2,2; 2 began 4,4"}},
      {"a second press of a held pointer is no second finger",
       {D(kMouse, 1, 1), F, D(kMouse, 5, 5), M(kMouse, 6, 6), F},
       {"0 began 1,1", "0 moved 6,6"}},
      {"a quick second tap waits for the first's id to be free",
       {D(kMouse, 10, 10), U(kMouse, 10, 10), D(kMouse, 20, 20), F, F, F},
       {"0 began 10,10; 1 began 20,20", "0 ended 10,10; 1 stationary 20,20", "1 stationary 20,20"}},
      {"moves and releases of a pointer holding no finger touch nothing",
       {M(kMouse, 5, 5), U(kMouse, 5, 5), C(kTouchA), F},
       {""}},
      {"a cancelled finger is gone, and its later moves with it",
       {D(kTouchA, 5, 5), F, C(kTouchA), F, M(kTouchA, 9, 9), U(kTouchA, 9, 9), F},
       {"0 began 5,5", "0 canceled 5,5", ""}},
      {"leaving cancels held fingers and lets go of the releases held back, dropping held-back moves",
       {D(kTouchA, 10, 10), F, D(kTouchB, 20, 20), M(kTouchB, 40, 40), U(kTouchB, 30, 30), kCancelAll, F, F,
        M(kTouchA, 50, 50), F},
       {"0 began 10,10", "0 canceled 10,10; 1 ended 30,30", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Input input;
    PointerFingers fingers(input);
    std::vector<std::string> frames;
    for (const Step& s : c.steps) {
      switch (s.op) {
        case Step::Down: fingers.Down(s.pointer, s.at); break;
        case Step::Move: fingers.Move(s.pointer, s.at); break;
        case Step::Up: fingers.Up(s.pointer, s.at); break;
        case Step::Cancel: fingers.Cancel(s.pointer); break;
        case Step::CancelAll: fingers.CancelAll(); break;
        case Step::Frame:
          // the game's frame, its end, and then what the fingers held back for the next
          frames.push_back(Seen(input));
          // By the time both calls have run, a finger that began reads as stationary, so the input
          // has to be written out before them.
          input.EndFrame();
          fingers.FrameDone();
          break;
      }
    }
    // Whole lists are compared, so a case needs exactly one text for each F among its steps.
    EXPECT_EQ(frames, c.frames);
  }
}

TEST(PointerFingers, AnEleventhFingerFindsNoRoomUntilOneLifts) {
  engine::Input input;
  PointerFingers fingers(input);
  // The bound is inclusive, so one pointer more than the input can hold is pressed, and the last
  // is turned away.
  for (int64_t f = 0; f <= engine::Input::kMaxTouches; ++f) fingers.Down({1, f}, {1, 1});
  EXPECT_EQ(input.touchCount(), engine::Input::kMaxTouches);
  input.EndFrame();
  fingers.FrameDone();
  const Pointer extra{1, engine::Input::kMaxTouches};
  fingers.Move(extra, {9, 9});  // the one with no room moves nothing
  // Had the move reached a finger, that one would read as moved here.
  for (int i = 0; i < input.touchCount(); ++i) EXPECT_EQ(input.GetTouch(i).phase, engine::TouchPhase::Stationary);
  // Ids were handed out from the smallest up, so pointer 3 holds id 3, the one looked for below.
  fingers.Up({1, 3}, {1, 1});
  input.EndFrame();
  fingers.FrameDone();
  // The pointer refused earlier presses again; the refusal must not have left it marked as held,
  // or this press would be ignored as a repeat.
  fingers.Down(extra, {2, 2});
  bool reused = false;
  for (int i = 0; i < input.touchCount(); ++i)
    reused |= input.GetTouch(i).fingerId == 3 && input.GetTouch(i).phase == engine::TouchPhase::Began;
  EXPECT_TRUE(reused);
}

}  // namespace
}  // namespace hosts
