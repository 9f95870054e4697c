/*
 * Checks how a state-driven camera picks, blends and shakes its views, running a small scene frame
 * by frame. The animator's current state selects a virtual camera, the driver writes the resulting
 * pose to an output object, and the tests read that pose back or look at a view's own transform.
 * Changes to triggers, targets or noise show up after a later frame, so a test sets its inputs
 * first, then steps the world, then checks.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::PipelineStage;
using engine::Vec3;
using engine::World;

namespace {

// Records the stages it is called after and lifts the camera after the body stage.
class StageRecorder : public engine::VirtualCameraExtension {
 public:
  std::vector<PipelineStage> seen;
  void PostPipelineStageCallback(engine::VirtualCamera&, PipelineStage stage, engine::CameraState& state,
                                 float) override {
    seen.push_back(stage);
    // The lift goes in at one stage, so the later stages must carry it through for the final state
    // to show it.
    if (stage == PipelineStage::Body) state.rawPosition.y += 100;
  }
};

struct Rig {
  // Declared first because members initialise in order: the references below are bound to objects
  // this world creates.
  World world{QuietWorld()};
  GameObject& root = world.CreateObject("Rig");
  GameObject& output = world.CreateObject("Main Camera");
  engine::Animator& animator = root.AddComponent<engine::Animator>();
  engine::StateDrivenCamera& driver = root.AddComponent<engine::StateDrivenCamera>();
  engine::VirtualCamera& a = world.CreateObject("CM a", &root).AddComponent<engine::VirtualCamera>();
  engine::VirtualCamera& b = world.CreateObject("CM b", &root).AddComponent<engine::VirtualCamera>();
  GameObject& target = world.CreateObject("Target");

  Rig() {
    engine::AnimatorController c;
    c.AddState("A").AddState("B").OnTrigger("", "toA", "A").OnTrigger("", "toB", "B");
    animator.SetController(c);
    // The keys are the state names given to the controller above.
    driver.instructions = {{"A", &a}, {"B", &b}};
    driver.defaultBlend = 0.5f;
    driver.output = &output;
    a.transform().SetPosition({0, 0, 0});
    // The views differ in x alone, so the output's x tells how far a blend has come: 0 is all a,
    // 10 is all b.
    b.transform().SetPosition({10, 0, 0});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
};

}  // namespace

TEST(CameraRig, ChoosesTheViewOfTheControllersStateAndBlendsToTheNext) {
  Rig rig;
  rig.Frames(2);
  EXPECT_EQ(rig.driver.LiveCamera(), &rig.a);
  EXPECT_FALSE(rig.driver.IsBlending());  // the first view is taken without a blend
  EXPECT_EQ(rig.output.transform().position(), Vec3(0, 0, 0));

  rig.animator.SetTrigger("toB");
  rig.Frames(2);
  EXPECT_EQ(rig.driver.LiveCamera(), &rig.b);
  EXPECT_TRUE(rig.driver.IsBlending());
  const float x = rig.output.transform().position().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 10);
  rig.Frames(30);  // well past the half-second blend
  EXPECT_FALSE(rig.driver.IsBlending());
  EXPECT_EQ(rig.output.transform().position(), Vec3(10, 0, 0));
}

TEST(CameraRig, ACustomBlendOverridesTheDefault) {
  Rig rig;
  rig.driver.customBlends = {{"CM a", "CM b", 0}};  // a cut
  // This frame makes a the live view. Without it b could be the first view taken, which needs no
  // blend, and the test would pass whatever customBlends said.
  rig.Frames(1);
  rig.animator.SetTrigger("toB");
  rig.Frames(2);
  EXPECT_FALSE(rig.driver.IsBlending());
  EXPECT_EQ(rig.output.transform().position(), Vec3(10, 0, 0));
}

TEST(CameraRig, ViewFollowsAndAimsAtItsTargetsAndStaysWhenLetGo) {
  Rig rig;
  rig.a.followOffset = {0, 2, -4};
  rig.a.lookAtOffset = {0, 0, 0};
  rig.a.SetFollow(&rig.target.transform());
  rig.a.SetLookAt(&rig.target.transform());
  rig.target.transform().SetPosition({3, 0, 7});
  rig.Frames(1);
  // Target (3, 0, 7) plus offset (0, 2, -4).
  EXPECT_EQ(rig.a.transform().position(), Vec3(3, 2, 3));
  const Vec3 f = rig.a.transform().forward();
  // From the eye at (3, 2, 3) to the target is (0, -2, 4); a dot product of 1 between unit vectors
  // means the same direction.
  EXPECT_NEAR(glm::dot(f, glm::normalize(Vec3(0, -2, 4))), 1, 1e-5);

  rig.a.SetFollow(nullptr);
  rig.a.SetLookAt(nullptr);
  rig.target.transform().SetPosition({50, 0, 50});
  rig.Frames(3);
  EXPECT_EQ(rig.a.transform().position(), Vec3(3, 2, 3));
}

TEST(CameraRig, NoiseShakesOnlyWhileItsAmplitudeIsUp) {
  Rig rig;
  rig.Frames(1);
  rig.a.noise.amplitudeGain = 5;
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    rig.Frames(1);
    // Gathered over ten frames, since the shake may pass close to zero in a single one.
    moved = moved || rig.output.transform().position() != Vec3(0, 0, 0);
  }
  EXPECT_TRUE(moved);
  rig.a.noise.amplitudeGain = 0;
  rig.Frames(1);
  // Exact equality: the shake must leave nothing behind in the view's base position.
  EXPECT_EQ(rig.output.transform().position(), Vec3(0, 0, 0));
}

TEST(CameraRig, ExtensionsRunAfterEachStageInPipelineOrder) {
  Rig rig;
  auto& recorder = rig.a.gameObject().AddComponent<StageRecorder>();
  // One frame exactly, as a second would append its stages to the list and add to what is
  // compared.
  rig.Frames(1);
  const std::vector<PipelineStage> expected = {PipelineStage::Body, PipelineStage::Aim, PipelineStage::Noise,
                                               PipelineStage::Finalize};
  EXPECT_EQ(recorder.seen, expected);
  EXPECT_EQ(rig.a.State().rawPosition.y, 100);
}

TEST(CameraRig, AViewTurnsWithItsTargetsHeadingEasedOverItsTurnTime) {
  // a runner turns right at a curve: the view swings round behind it over a quarter second,
  // easing in and out, and keeps it ahead in every frame
  for (const float turnSeconds : {0.0f, 0.25f}) {
    Rig rig;
    rig.a.followOffset = {0, 3, -5};
    rig.a.lookAtOffset = {0, 1, 0};
    rig.a.offsetInTargetFrame = true;
    rig.a.turnSeconds = turnSeconds;
    rig.a.SetFollow(&rig.target.transform());
    rig.a.SetLookAt(&rig.target.transform());
    rig.Frames(2);
    rig.target.transform().SetRotation(engine::Euler(0, 90, 0));
    std::vector<float> angles;  // of the view's place around the target, from behind it
    for (int i = 0; i < 20; ++i) {
      rig.Frames(1);
      const Vec3 eye = rig.a.transform().position();
      // The target stands at the origin. Behind its first heading the eye is at (0, 3, -5), giving
      // atan2(0, 5) = 0 degrees; after the turn it is at (-5, 3, 0), giving atan2(5, 0) = 90.
      angles.push_back(glm::degrees(std::atan2(-eye.x, -eye.z)));
      EXPECT_GT(glm::dot(rig.a.transform().forward(), rig.target.transform().position() - eye), 0);
    }
    if (turnSeconds == 0) {
      EXPECT_NEAR(angles.front(), 90, 1e-3f);
      // An instant turn has no easing to check, and the step limit below divides by turnSeconds.
      continue;
    }
    // 0.02 s frames: done on the 13th, at half time near half way, each step no more than
    // the eased curve's steepest (1.5 times the average)
    EXPECT_LT(angles[0], 10);
    // The sixth frame is 0.12 s into the 0.25 s turn, just short of half, hence the wide
    // tolerance.
    EXPECT_NEAR(angles[5], 45, 8);
    EXPECT_NEAR(angles[12], 90, 1e-3f);
    EXPECT_NEAR(angles.back(), 90, 1e-3f);
    for (size_t i = 1; i < angles.size(); ++i) {
      EXPECT_GE(angles[i], angles[i - 1] - 1e-4f);
      // With 0.25 s the limit is 1.5 * 90 * 0.02 / 0.25 = 10.8 degrees a frame, plus 0.1 of slack.
      EXPECT_LE(angles[i] - angles[i - 1], 1.5f * 90 * 0.02f / turnSeconds + 0.1f);
    }
  }
}
