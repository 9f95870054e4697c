/*
 * Drives camera scripts frame by frame in a small world and checks the views they control. The
 * shared rig links a manager, an animator and a state-driven camera: view calls on the manager
 * move the animator to a state, and the driver blends to the view listed for that state. Shakes
 * are read back from a view's noise amplitude, which is set by a call and cleared as frames pass.
 * The last two tests cover a script that fixes a view's depth and a simpler one that shakes and
 * follows with its own camera.
 */
#include <gtest/gtest.h>

#include "camera/CamManager.h"
#include "camera/CameraFollow.h"
#include "camera/LockCameraZ.h"
#include "engine/anim/Animator.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using engine::VirtualCamera;
using engine::World;

namespace {

// A manager on a rig of three views whose controller has a state per trigger.
struct ManagedRig {
  // Declaration order matters here: the world must exist before objects are made in it, and root
  // before the components and child views attached to it.
  World world{QuietWorld()};
  GameObject& root = world.CreateObject("CameraRig");
  engine::Animator& animator = root.AddComponent<engine::Animator>();
  engine::StateDrivenCamera& driver = root.AddComponent<engine::StateDrivenCamera>();
  VirtualCamera& start = world.CreateObject("CM Start", &root).AddComponent<VirtualCamera>();
  VirtualCamera& boss = world.CreateObject("CM Boss", &root).AddComponent<VirtualCamera>();
  VirtualCamera& follow = world.CreateObject("CM Follow", &root).AddComponent<VirtualCamera>();
  CamManager& manager = root.AddComponent<CamManager>();
  GameObject& runner = world.CreateObject("Runner");
  static constexpr double dt = 0.02;

  ManagedRig() {
    engine::AnimatorController c;
    c.AddState("Start").AddState("Boss").AddState("Follow");
    // from every state, itself included, so a trigger never lingers unused
    for (const char* from : {"Start", "Boss", "Follow"})
      c.OnTrigger(from, "start", "Start").OnTrigger(from, "boss", "Boss").OnTrigger(from, "follow", "Follow");
    animator.SetController(c);
    driver.instructions = {{"Start", &start}, {"Boss", &boss}, {"Follow", &follow}};
    // One second of blending, which the Blending() checks rely on: 0.1 s after a switch it is
    // still under way, 1.3 s after it is over.
    driver.defaultBlend = 1.0f;
    manager.camStart = &start;
    manager.camBoss = &boss;
    manager.camFollow = &follow;
    world.Frame(dt);  // the manager's start behaviour
  }
  void Seconds(double s) {
    // Adding a half rounds to the nearest frame count, so 0.18 / 0.02 gives 9 even if the division
    // lands just under it.
    const int n = static_cast<int>(s / dt + 0.5);
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

}  // namespace

TEST(CamManager, DeathShakeHoldsItsStrengthAndThenStopsAtExactlyZero) {
  ManagedRig rig;
  rig.manager.CameraShakePlayer(5, 0.2f);
  // Nine frames make 0.18 s, within the 0.2 s shake; the two further down make it 0.22 s, past the
  // end.
  rig.Seconds(0.18);
  EXPECT_EQ(rig.follow.noise.amplitudeGain, 5);
  rig.Seconds(0.04);
  EXPECT_EQ(rig.follow.noise.amplitudeGain, 0);
  EXPECT_LE(rig.manager.shakeTimer, 0);
}

TEST(CamManager, ABossShakeReplacesARunnerShakeAndLeavesItsViewShakingUntilCameraStart) {
  ManagedRig rig;
  rig.manager.CameraShakePlayer(5, 0.2f);
  rig.Seconds(0.1);
  rig.manager.CameraShakeBoss(7, 0.4f);
  // The boss shake of 0.4 s is over after these 0.5 s. The runner shake had about 0.1 s left when
  // it was replaced, and its amplitude stays as it was.
  rig.Seconds(0.5);
  EXPECT_EQ(rig.boss.noise.amplitudeGain, 0);
  EXPECT_EQ(rig.follow.noise.amplitudeGain, 5);  // nobody counts it down any more
  rig.manager.CameraStart();
  EXPECT_EQ(rig.follow.noise.amplitudeGain, 0);
}

TEST(CamManager, AShakeOfNoTimeNeverEnds) {
  ManagedRig rig;
  // A duration of 0 does not mean an immediate stop: after 50 frames the amplitude is still there.
  rig.manager.CameraShakeBoss(3, 0);
  rig.Seconds(1);
  EXPECT_EQ(rig.boss.noise.amplitudeGain, 3);
}

TEST(CamManager, FollowStartCalmsTheOtherViewsAndSelectsTheStartView) {
  ManagedRig rig;
  GameObject& bossSpawn = rig.world.CreateObject("BossSpawn");
  rig.manager.FollowBoss(bossSpawn.transform());
  rig.Seconds(0.1);
  EXPECT_EQ(rig.animator.currentState(), "Boss");
  EXPECT_TRUE(rig.manager.Blending());
  // Set by hand on both views, so that there is something for FollowStart to clear.
  rig.boss.noise.amplitudeGain = 2;
  rig.follow.noise.amplitudeGain = 4;
  GameObject& playerStart = rig.world.CreateObject("PlayerStart");
  rig.manager.FollowStart(playerStart.transform());
  rig.Seconds(0.1);
  EXPECT_EQ(rig.animator.currentState(), "Start");
  EXPECT_EQ(rig.boss.noise.amplitudeGain, 0);
  EXPECT_EQ(rig.follow.noise.amplitudeGain, 0);
  EXPECT_EQ(rig.start.Follow(), &playerStart.transform());
  EXPECT_EQ(rig.start.LookAt(), &playerStart.transform());
  rig.Seconds(1.2);
  EXPECT_FALSE(rig.manager.Blending());
}

TEST(CamManager, FollowViewTakesTheRunnerAndLetsGoAtGameOver) {
  ManagedRig rig;
  rig.manager.FollowPlayer(rig.runner);
  rig.manager.CameraFollow();
  rig.Seconds(0.1);
  EXPECT_EQ(rig.animator.currentState(), "Follow");
  EXPECT_EQ(rig.follow.Follow(), &rig.runner.transform());
  rig.manager.StopFallow();
  // Taken before the runner jumps to z 40: a view still following would move, a released one stays
  // exactly here.
  const Vec3 where = rig.follow.transform().position();
  rig.runner.transform().SetPosition({0, 0, 40});
  rig.Seconds(0.1);
  EXPECT_EQ(rig.follow.Follow(), nullptr);
  EXPECT_EQ(rig.follow.LookAt(), nullptr);
  EXPECT_EQ(rig.follow.transform().position(), where);
}

TEST(LockCameraZ, HoldsItsViewAtDepthTenWhateverItFollows) {
  ManagedRig rig;
  rig.follow.gameObject().AddComponent<LockCameraZ>();
  rig.manager.FollowPlayer(rig.runner);
  for (float z : {0.0f, 35.0f, -12.0f}) {
    rig.runner.transform().SetPosition({2, 0, z});
    rig.Seconds(0.04);
    EXPECT_EQ(rig.follow.transform().position().z, 10);
    EXPECT_EQ(rig.follow.transform().position().x, 2);  // the other axes still follow
  }
}

TEST(CameraFollow, ShakesItsOwnCameraAndFollowsWithoutChangingItsAim) {
  World world(QuietWorld());
  GameObject& holder = world.CreateObject("CM Simple");
  auto& camera = holder.AddComponent<VirtualCamera>();
  auto& follower = holder.AddComponent<CameraFollow>();
  GameObject& runner = world.CreateObject("Runner");
  world.Frame(0.02);
  follower.FollowPlayer(runner);
  EXPECT_EQ(camera.Follow(), &runner.transform());
  EXPECT_EQ(camera.LookAt(), nullptr);
  follower.CameraShake(3, 0.1f);
  // Four frames are 0.08 s of the 0.1 s shake; the two after them bring it to 0.12 s.
  for (int i = 0; i < 4; ++i) world.Frame(0.02);
  EXPECT_EQ(camera.noise.amplitudeGain, 3);
  for (int i = 0; i < 2; ++i) world.Frame(0.02);
  EXPECT_EQ(camera.noise.amplitudeGain, 0);
}
