/*
 * Checks how the runner moves on the fixture's floor: jumps, turns on markers, lane steps,
 * distance reports and speed changes. The tests write commands and speeds straight to the runner,
 * step the world, then read back position, flags and reports. Because the usual frame is fixed,
 * most expected values can be worked out from frame counts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/RunnerFixture.h"

using engine::Vec3;

TEST(Running, AJumpLastsFiveUnitsOfTrackAtSpeedSevenAndOneSecondStanding) {
  struct Case {
    float speed;
    float seconds;
  };
  for (const Case c : {Case{7, 5.0f / 7}, Case{0, 1.0f}}) {
    RunnerFixture rig;
    // The keys trace 4t(1 - t), which peaks at exactly 1 halfway, so the rise measured below
    // equals `jumpHeight`.
    rig.runner->jumpCurve = engine::AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
    rig.Run(c.speed);
    const Vec3 start = rig.Position();  // standing on the floor, a skin's width above it
    rig.runner->toJump = true;
    SCOPED_TRACE(c.speed);
    float top = start.y;
    int frames = 0;
    // The jump is taken up only when a frame runs, so one must pass before `time` is tested. The
    // limit of 200 frames ends the loop if the jump never does.
    do {
      rig.Frames(1);
      ++frames;
      top = std::max(top, rig.Position().y);
    } while (rig.runner->time > 0 && frames < 200);
    EXPECT_NEAR(rig.runner->jumpTime, c.seconds, 1e-5);
    // The end is seen only on a frame boundary: 5/7 s is 42.86 frames, so the count may be off by
    // up to one.
    EXPECT_NEAR(frames * RunnerFixture::dt, c.seconds, RunnerFixture::dt + 1e-6);
    EXPECT_NEAR(top - start.y, rig.runner->jumpHeight, 0.01);  // the top of the curve
    EXPECT_NEAR(rig.Position().y, start.y, 0.02);               // back down where it took off
    // One frame at speed 7 covers about 0.117, which the tolerance has to allow for.
    EXPECT_NEAR(rig.Position().z - start.z, c.speed * c.seconds, 0.15);
  }
}

TEST(Running, AJumpAskedForInTheAirWaitsForTheLanding) {
  RunnerFixture rig;
  rig.avatar->transform().SetPosition({0, 1.2f, 0});
  rig.runner->targetPosition = rig.Position();
  rig.Run(7);
  rig.runner->toJump = true;
  rig.Frames(3);
  EXPECT_TRUE(rig.runner->toJump);
  EXPECT_LT(rig.Position().y, 1.2f - 3 * 12 * RunnerFixture::dt + 0.01f);  // a constant fall of 12 a second
  // Three frames have dropped the runner 0.6, leaving about 0.6 to fall. These 12 frames cover the
  // landing and the start of the jump, but not its end.
  rig.Seconds(0.2);
  EXPECT_FALSE(rig.runner->toJump);
  EXPECT_GT(rig.runner->time, 0);
}

TEST(Running, TurnsOnlyOnTheMarkerOfItsCommandAndOnlyOutOfTheOtherHeading) {
  struct Case {
    const char* marker;
    bool left;
    Vec3 heading;
    Vec3 expected;
  };
  const Vec3 z = engine::kForward, x = engine::kRight;
  // Only the first and fourth rows turn the runner; the rest keep their heading and must give an
  // ordinary lane step instead.
  const Case cases[] = {
      {"CurveLeft", true, x, z},   {"CurveLeft", true, z, z},   {"CurveLeft", false, x, x},
      {"CurveRight", false, z, x}, {"CurveRight", false, x, x}, {"CurveRight", true, z, z},
      {"Untagged", true, z, z},    {"Untagged", false, x, x},
  };
  for (const Case& c : cases) {
    RunnerFixture rig;
    rig.Box("Marker", c.marker, RunnerFixture::kGround, {3, 0.0f, 4}, {1, 0.1f, 1});
    // Placed 0.4 off the marker's centre on both axes, so that lining up with the centre gives a
    // different target from staying put.
    rig.avatar->transform().SetPosition({2.6f, 0.0f, 3.6f});
    rig.avatar->transform().SetForward(c.heading);
    // The target has to follow a body placed by hand, or the old one would remain as the place to
    // move to.
    rig.runner->targetPosition = rig.Position();
    rig.Run(7);
    const Vec3 start = rig.Position();
    // Taken before the frame, since a turn changes which way is right.
    const Vec3 side = rig.avatar->transform().right();
    (c.left ? rig.runner->toLeft : rig.runner->toRight) = true;
    rig.Frames(1);
    SCOPED_TRACE(testing::Message() << c.marker << (c.left ? " left" : " right") << " heading x " << c.heading.x);
    EXPECT_NEAR(glm::distance(rig.avatar->transform().forward(), c.expected), 0, 1e-5);
    if (c.expected != c.heading) {
      // onto the marker's centre line across the new heading
      if (c.expected == z) EXPECT_FLOAT_EQ(rig.runner->targetPosition.x, 3);
      else EXPECT_FLOAT_EQ(rig.runner->targetPosition.z, 4);
    } else {
      const Vec3 want = start + side * (c.left ? -1.0f : 1.0f) * rig.runner->laneDistance;
      EXPECT_NEAR(glm::distance(rig.runner->targetPosition, want), 0, 1e-4);
    }
  }
}

TEST(Running, LeftAndRightTogetherTakeTwoFramesAndEndOneLaneApart) {
  RunnerFixture rig;
  rig.Run(7);
  rig.runner->toLeft = rig.runner->toRight = true;
  rig.Frames(1);
  EXPECT_FALSE(rig.runner->toLeft);
  EXPECT_TRUE(rig.runner->toRight);
  rig.Frames(1);
  EXPECT_FALSE(rig.runner->toRight);
  rig.Seconds(1);
  // the second step is measured from where the first had got to after one frame
  EXPECT_NEAR(rig.Position().x, -15 * RunnerFixture::dt + rig.runner->laneDistance, 1e-3);
}

// The step is spread over many frames, so the position is read only after 1.5 s.
TEST(Running, ASidewaysStepLandsInTheNextLane) {
  RunnerFixture rig;
  rig.Run(7);
  rig.runner->toRight = true;
  rig.Seconds(1.5);
  EXPECT_NEAR(rig.Position().x, rig.runner->laneDistance, 0.1);
}

TEST(Running, ReportsEachWholeUnitOnceAndLagsAfterALongFrame) {
  RunnerFixture rig;
  rig.Run(7);
  rig.Seconds(0.45);  // a little past 3 units
  EXPECT_EQ(rig.reports, (std::vector<int>{1, 2, 3}));
  rig.runner->speedMove = 30;
  // Calls the world directly because `Frames` has a fixed step. The run goes from about 3.15 to
  // 6.15, passing several whole units at once.
  rig.world.Frame(0.1);  // 3 units in one frame
  rig.runner->speedMove = 7;
  rig.reports.clear();
  // Nine frames at speed 7 bring the run to about 7.2. The first two still lie below 7, so the
  // reports being caught up both carry 6.
  rig.Seconds(0.15);
  ASSERT_GE(rig.reports.size(), 3u);
  EXPECT_EQ(rig.reports[0], 6);  // catching up: the same whole distance again
  EXPECT_EQ(rig.reports[1], 6);
  EXPECT_EQ(rig.game.distance, rig.reports.back());
}

TEST(Running, ARevivedCopyCountsOnFromTheRunsDistance) {
  RunnerFixture rig;
  // Set before the copy is made, so that the run's distance is there when the copy starts.
  rig.game.distance = 50;
  engine::GameObject& copy = rig.world.Instantiate(*rig.world.templates().Find("Archer"), {0, 0, 0}, engine::Identity());
  // Leaves the copy as the only active runner, so the old one adds no reports of its own.
  rig.avatar->SetActive(false);
  rig.Frames(1);
  Character& revived = *copy.GetComponent<Character>();
  revived.speedMove = 7;
  rig.reports.clear();
  // Twelve frames at speed 7 cover 1.4 units, enough to pass the first whole unit after 50.
  rig.Seconds(0.2);
  ASSERT_FALSE(rig.reports.empty());
  EXPECT_EQ(rig.reports.front(), 51);
}

TEST(Running, SpeedRoutinesRunUpAndChangeTheSpeed) {
  RunnerFixture rig;
  rig.game.currentSpeedCharacter = 7;
  rig.runner->InitializeGame();
  EXPECT_FLOAT_EQ(rig.runner->speedMove, 2);
  rig.Seconds(0.8);
  EXPECT_FLOAT_EQ(rig.runner->speedMove, 7);
  EXPECT_TRUE(rig.runner->anim->GetBool("run"));

  // The checks follow with no frame between, so the routine's first part must run inside
  // `StartRoutine`.
  rig.game.StartRoutine(rig.runner->AddSpeed(0));
  EXPECT_EQ(rig.runner->speedMove, 0);  // at once
  EXPECT_FALSE(rig.runner->anim->GetBool("run"));
  rig.game.StartRoutine(rig.runner->AddSpeed(9));
  EXPECT_TRUE(rig.runner->anim->GetBool("run"));
  rig.Seconds(2.1);
  EXPECT_FLOAT_EQ(rig.runner->speedMove, 9);

  // a routine that outlives its copy ends on time and reaches nothing: the game's own speed
  // stays where it was, and the frames go on
  const engine::RoutineId orphan = rig.game.StartRoutine(rig.runner->AddSpeed(3));
  // The routine was started on the game, not the runner, so it is still under way when the avatar
  // goes. `rig.avatar` and `rig.runner` must not be used after this.
  rig.world.Destroy(*rig.avatar);
  rig.Frames(1);
  EXPECT_TRUE(rig.game.IsRunning(orphan));
  rig.Seconds(2.5);
  EXPECT_FALSE(rig.game.IsRunning(orphan));
  EXPECT_EQ(rig.world.FindObjectOfType<Character>(), nullptr);
  EXPECT_FLOAT_EQ(rig.game.currentSpeedCharacter, 7);
}
