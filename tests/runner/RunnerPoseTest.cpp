#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "camera/HitStaging.h"
#include "runner/RunnerFixture.h"
#include "runner/RunnerPose.h"
#include "support/Swing.h"

using engine::Vec3;

namespace {

struct Samples {
  std::vector<float> leftLeg, rightLeg, leftArm, rightArm;
};

Samples RunFor(RunnerFixture& rig, double seconds) {
  Samples s;
  const RunnerPose& pose = *rig.avatar->GetComponent<RunnerPose>();
  for (int i = 0; i < static_cast<int>(seconds / RunnerFixture::dt); ++i) {
    rig.Frames(1);
    s.leftLeg.push_back(pose.pose().leftLeg);
    s.rightLeg.push_back(pose.pose().rightLeg);
    s.leftArm.push_back(pose.pose().leftArm);
    s.rightArm.push_back(pose.pose().rightArm);
  }
  return s;
}

// Strides a second, from the times the left leg passes hanging straight on its way forward.
double StridesPerSecond(const std::vector<float>& leg) {
  std::vector<size_t> ups;
  for (size_t i = 1; i < leg.size(); ++i)
    if (leg[i - 1] < 0 && leg[i] >= 0) ups.push_back(i);
  if (ups.size() < 2) return 0;
  return static_cast<double>(ups.size() - 1) / (static_cast<double>(ups.back() - ups.front()) * RunnerFixture::dt);
}

engine::Transform& Part(RunnerFixture& rig, const char* name) { return rig.FigurePart(name)->transform(); }

}  // namespace

TEST(RunnerPose, AStraightRunStridesWithTheLegsApartAndTheArmsAgainstThem) {
  // every avatar: the ones with props in their hands, the broad and the thin
  for (const char* avatar : {"Knight", "Barbarian", "skeleton", "WizardDog"}) {
    RunnerFixture rig(true, avatar);
    rig.Run(7);
    RunFor(rig, 0.5);  // the stride eases in
    const Samples s = RunFor(rig, 2.0);
    EXPECT_GE(PeakToPeak(s.leftLeg), 40) << avatar;
    EXPECT_GE(PeakToPeak(s.rightLeg), 40) << avatar;
    EXPECT_LT(Correlation(s.leftLeg, s.rightLeg), -0.95f) << avatar;
    EXPECT_LT(Correlation(s.leftArm, s.leftLeg), -0.95f) << avatar;  // counter-swing
    EXPECT_LT(Correlation(s.leftArm, s.rightArm), -0.95f) << avatar;
    EXPECT_GE(PeakToPeak(s.leftArm), 30) << avatar;
  }
}

TEST(RunnerPose, TheStrideQuickensWithTheSpeed) {
  double last = 0;
  for (float speed : {3.0f, 7.0f, 11.0f, 15.0f}) {
    RunnerFixture rig;
    rig.Run(speed);
    RunFor(rig, 0.5);
    const double rate = StridesPerSecond(RunFor(rig, 3.0).leftLeg);
    EXPECT_GT(rate, last + 0.2) << speed;
    EXPECT_NEAR(rate, RunnerPose::StrideRate(speed), 0.1) << speed;
    last = rate;
  }
}

// The swing's sign is the one the figure shows: a leg or arm given as forward reaches ahead of
// its joint along the way the runner faces, on either heading of the track.
TEST(RunnerPose, AForwardSwingReachesAheadOfTheJoint) {
  for (float yaw : {0.0f, 90.0f}) {
    RunnerFixture rig;
    rig.avatar->transform().SetRotation(engine::Euler(0, yaw, 0));
    rig.Run(7);
    RunFor(rig, 0.5);
    const RunnerPose& pose = *rig.avatar->GetComponent<RunnerPose>();
    int checked = 0;
    for (int i = 0; i < 120; ++i) {
      rig.Frames(1);
      const Vec3 forward = rig.avatar->transform().forward();
      const auto ahead = [&](const char* joint, const char* end) {
        return glm::dot(Part(rig, end).position() - Part(rig, joint).position(), forward);
      };
      const LimbSwing& p = pose.pose();
      if (p.leftLeg > 20) {
        EXPECT_GT(ahead("HipLeft", "KneeLeft"), 0.1f) << yaw;
        ++checked;
      }
      if (p.rightLeg < -20) {
        EXPECT_LT(ahead("HipRight", "KneeRight"), -0.1f) << yaw;
        ++checked;
      }
      if (p.rightArm > 20) {
        EXPECT_GT(ahead("ShoulderRight", "ElbowRight"), 0.03f) << yaw;
        ++checked;
      }
    }
    EXPECT_GT(checked, 40) << yaw;
  }
}

// What the figure does with the runner's moves, seen in the figure's own parts.
TEST(RunnerPose, TheFigureAnswersEachMove) {
  {
    SCOPED_TRACE("a step to the right leans the figure to the right");
    RunnerFixture rig;
    rig.Run(7);
    rig.Seconds(0.5);
    rig.runner->toRight = true;
    rig.Frames(4);
    EXPECT_GT((rig.avatar->FindChild("Model")->transform().rotation() * engine::kUp).x, 0.1f);
  }
  {
    SCOPED_TRACE("a jump tucks the legs up; the landing squashes the figure");
    RunnerFixture rig;
    rig.Run(7);
    rig.Seconds(0.5);
    rig.runner->toJump = true;
    const RunnerPose& pose = *rig.avatar->GetComponent<RunnerPose>();
    const engine::Transform& model = rig.avatar->FindChild("Model")->transform();
    bool tucked = false, squashed = false;
    for (int i = 0; i < 80; ++i) {
      rig.Frames(1);
      tucked |= rig.runner->time > 0 && pose.pose().leftLeg > 40 && pose.pose().rightLeg > 20;
      squashed |= rig.runner->time <= 0 && model.localScale().y < 0.9f * model.localScale().x;
    }
    EXPECT_TRUE(tucked);
    EXPECT_TRUE(squashed);
  }
  {
    SCOPED_TRACE("a crash throws the figure onto its back");
    RunnerFixture rig;
    rig.Box("Rock", "Obstaculo", RunnerFixture::kObjects, {0, 0.5f, 1.0f}, {1.2f, 1, 0.4f});
    rig.Run(7);
    rig.Seconds(1.0);
    ASSERT_FALSE(rig.runner->IsAlive());
    const Vec3 up = rig.avatar->FindChild("Model")->transform().rotation() * engine::kUp;
    EXPECT_LT(up.y, 0.2f);
    EXPECT_LT(glm::dot(up, rig.avatar->transform().forward()), -0.8f);
  }
  {
    SCOPED_TRACE("the tumble waits out the death's hit-stop");
    RunnerFixture rig;
    auto& staging = rig.world.CreateObject("HitStaging").AddComponent<HitStaging>();
    rig.Box("Rock", "Obstaculo", RunnerFixture::kObjects, {0, 0.5f, 1.0f}, {1.2f, 1, 0.4f});
    rig.Run(7);
    const engine::Transform& model = rig.avatar->FindChild("Model")->transform();
    int held = 0;
    for (int i = 0; i < 60 && rig.runner->IsAlive(); ++i) rig.Frames(1);
    ASSERT_FALSE(rig.runner->IsAlive());
    while (staging.HitStopLeft() > 0) {
      rig.Frames(1);
      ++held;
      EXPECT_GT((model.rotation() * engine::kUp).y, 0.99f) << held;
    }
    EXPECT_GE(held, 3);
    rig.Seconds(0.6);
    EXPECT_LT((model.rotation() * engine::kUp).y, 0.2f);
  }
  {
    SCOPED_TRACE("standing, the figure idles: legs still, the arms and head astir");
    RunnerFixture rig;
    const RunnerPose& pose = *rig.avatar->GetComponent<RunnerPose>();
    const Samples s = RunFor(rig, 3.0);
    EXPECT_LT(PeakToPeak(s.leftLeg), 1);
    EXPECT_GT(PeakToPeak(s.leftArm), 4);
    EXPECT_EQ(pose.stridePhase(), 0);
  }
}

TEST(RunnerPose, TheFigureComesRoundACurveOverAQuarterSecond) {
  RunnerFixture rig;
  rig.Run(7);
  rig.Seconds(0.5);
  const engine::Transform& model = rig.avatar->FindChild("Model")->transform();
  rig.avatar->transform().SetRotation(engine::Euler(0, 90, 0));  // the body turns at once, as on a marker
  std::vector<float> heading;
  for (int i = 0; i < 24; ++i) {
    rig.Frames(1);
    const Vec3 f = model.rotation() * engine::kForward;
    heading.push_back(std::atan2(f.x, f.z) * 57.29578f);
  }
  EXPECT_LT(heading[0], 60);          // no snap in the first frame
  EXPECT_GT(heading[0], 5);           // and yet it has begun
  for (size_t i = 1; i < heading.size(); ++i) EXPECT_GE(heading[i], heading[i - 1] - 1e-3f) << i;
  EXPECT_GT(heading[14], 85);         // round within a quarter second
  EXPECT_NEAR(heading.back(), 90, 0.5f);
}

// The figure is only looked at: a run with it posed and one with its pose switched off go the
// same way to the last bit.
TEST(RunnerPose, PosingTheFigureLeavesTheRunAsItWas) {
  RunnerFixture posed, still;
  still.avatar->GetComponent<RunnerPose>()->SetEnabled(false);
  for (RunnerFixture* rig : {&posed, &still}) rig->Run(7);
  for (int i = 0; i < 240; ++i) {
    for (RunnerFixture* rig : {&posed, &still}) {
      if (i == 30) rig->runner->toJump = true;
      if (i == 100) rig->runner->toLeft = true;
      if (i == 160) rig->runner->toRight = true;
      rig->Frames(1);
    }
    ASSERT_EQ(posed.Position(), still.Position()) << i;
    ASSERT_EQ(posed.runner->distance, still.runner->distance) << i;
  }
}

// A figure with no runner (the daily run's ghost) is posed from outside: it strides as a runner
// does at the speed it is given, cape and all, and comes to stand when the speed goes.
TEST(RunnerPose, AFigureWithoutARunnerStridesAtTheSpeedItIsGivenAndStands) {
  RunnerFixture rig;
  engine::GameObject& ghost = rig.world.Instantiate(*rig.world.templates().Find("GhostKnight"), {3, 0, 0}, engine::Identity());
  EXPECT_EQ(ghost.GetComponentInChildren<Character>(), nullptr) << "a ghost has no runner";
  RunnerPose& pose = *ghost.GetComponent<RunnerPose>();
  const auto frames = [&](float speed, double seconds) {
    Samples s;
    for (int i = 0; i < static_cast<int>(seconds / RunnerFixture::dt); ++i) {
      pose.Run(static_cast<float>(RunnerFixture::dt), speed);
      s.leftLeg.push_back(pose.pose().leftLeg);
      s.rightLeg.push_back(pose.pose().rightLeg);
      s.leftArm.push_back(pose.pose().leftArm);
    }
    return s;
  };
  frames(7, 0.5);
  const Samples run = frames(7, 3.0);
  EXPECT_GE(PeakToPeak(run.leftLeg), 40);
  EXPECT_LT(Correlation(run.leftLeg, run.rightLeg), -0.95f);
  EXPECT_LT(Correlation(run.leftArm, run.leftLeg), -0.95f);
  EXPECT_NEAR(StridesPerSecond(run.leftLeg), RunnerPose::StrideRate(7), 0.1);
  const Samples still = frames(0, 1.0);
  EXPECT_LT(std::fabs(still.leftLeg.back()), 1.0f);
  EXPECT_LT(std::fabs(still.leftArm.back()), 1.0f);
}
