#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "content/SceneParts.h"
#include "support/PlayedSounds.h"
#include "runner/RunnerFixture.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// The runner's commands seen through the sounds and pending flags after each frame.
struct SwipeRig : RunnerFixture {
  SwipeRig() {
    content::AddAudioContent(world);
    world.input().screenWidth = 1000;
    world.input().screenHeight = 2000;
    Run(0.001f);  // alive and moving, but standing still for the eye
  }
  // One frame with finger 0 at a point in a phase.
  void Touch(Vec2 p, TouchPhase phase) {
    world.input().SetFinger(0, p, phase);
    Frames(1);
  }
  // The commands of the last frames, read from what the movement made of them (a jump under
  // way, a sideways target); then clears them for the next look.
  std::string Pending() {
    std::string s;
    if (runner->time > 0 || runner->toJump) s += "jump";
    const float dx = runner->targetPosition.x - Position().x;
    if (dx < -0.5f || runner->toLeft) s += "left";
    else if (dx > 0.5f || runner->toRight) s += "right";
    runner->toJump = runner->toLeft = runner->toRight = false;
    runner->time = 0;
    runner->targetPosition = Position();
    return s;
  }
  size_t Sounds() { return PlayedSounds(world).size(); }
};

}  // namespace

TEST(Swipe, ThresholdAndDirectionOfOneTouch) {
  struct Case {
    float dx, dy;  // pixels on a screen 1000 wide and 2000 high
    const char* command;
    const char* sound;
  };
  const Case cases[] = {
      {5, 0, "", nullptr},             // half a percent: nothing yet
      {15, 0, "right", "move"},        {-15, 0, "left", "move"},
      {0, 15, "jump", "jump"},         // divided by the width too: 1.5 %
      {8, 8, "right", "move"},         // equal travel is sideways
      {-8, 8, "left", "move"},         {0, -15, "", nullptr},  // downward: nothing at all
  };
  for (const Case& c : cases) {
    SwipeRig rig;
    rig.Touch({500, 500}, TouchPhase::Began);
    const size_t before = rig.Sounds();
    rig.Touch({500 + c.dx, 500 + c.dy}, TouchPhase::Moved);
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(rig.Pending(), c.command);
    ASSERT_EQ(rig.Sounds(), before + (c.sound ? 1 : 0));
    if (c.sound) {
      EXPECT_EQ(PlayedSounds(rig.world).back(), c.sound);
    }
  }
}

TEST(Swipe, ATouchGivesOneSwipeAndADownwardOneUsesItUp) {
  SwipeRig rig;
  rig.Touch({500, 500}, TouchPhase::Began);
  rig.Touch({500, 480}, TouchPhase::Moved);  // down
  rig.Touch({500, 560}, TouchPhase::Moved);  // then well up
  EXPECT_EQ(rig.Pending(), "");
  rig.Touch({500, 560}, TouchPhase::Ended);
  rig.Touch({100, 100}, TouchPhase::Began);
  rig.Touch({130, 100}, TouchPhase::Moved);
  rig.Touch({130, 200}, TouchPhase::Moved);  // same touch again: no second swipe
  EXPECT_EQ(rig.Pending(), "right");
}

TEST(Swipe, TheFirstFrameOfATouchOnlyTakesItsStart) {
  SwipeRig rig;
  rig.Touch({500, 500}, TouchPhase::Began);
  rig.Touch({500, 500}, TouchPhase::Ended);
  // a new touch far from the old start: its first frame is compared with no watched start
  rig.Touch({900, 500}, TouchPhase::Began);
  EXPECT_EQ(rig.Pending(), "");
  // and a touch whose ending frame is its first beyond the threshold still swipes
  rig.Touch({900, 530}, TouchPhase::Ended);
  EXPECT_EQ(rig.Pending(), "jump");
}

TEST(Swipe, TwoFingersAreNotReadAndTheOneLeftIsReadAgainstItsStart) {
  SwipeRig rig;
  rig.Touch({500, 500}, TouchPhase::Began);
  rig.world.input().SetFinger(1, {200, 200}, TouchPhase::Began);
  rig.Touch({400, 500}, TouchPhase::Moved);
  EXPECT_EQ(rig.Pending(), "");
  EXPECT_TRUE(rig.runner->isSwipping);
  rig.world.input().FingerCancel(1);
  rig.Frames(1);  // the lifted finger goes at the frame's end
  rig.Touch({400, 500}, TouchPhase::Moved);
  EXPECT_EQ(rig.Pending(), "left");
}

TEST(Swipe, NothingIsReadOutsideARunAndTheArrowKeysGiveTheSameCommands) {
  SwipeRig rig;
  rig.game.stategame = State::gameOver;
  rig.Touch({500, 500}, TouchPhase::Began);
  rig.Touch({600, 500}, TouchPhase::Moved);
  rig.world.input().PressKey(engine::Key::Up);
  rig.Frames(1);
  EXPECT_EQ(rig.Pending(), "");
  EXPECT_FALSE(rig.runner->isSwipping);

  rig.game.stategame = State::playing;
  for (auto [key, command] : {std::pair{engine::Key::Up, "jump"}, std::pair{engine::Key::Left, "left"},
                              std::pair{engine::Key::Right, "right"}}) {
    rig.world.input().PressKey(key);
    rig.Frames(1);
    EXPECT_EQ(rig.Pending(), command);
  }
}
