#include <gtest/gtest.h>

#include "runner/RunnerFixture.h"
#include "engine/render/MeshRenderer.h"
#include "track/CreatePlatforms.h"

using engine::Vec3;

namespace {

// Game overs the runner caused: GameState(gameOver) counts them up (the count wraps at 2).
int GameOvers(const RunnerFixture& rig) { return rig.game.contGameOver; }

float Emission(const RunnerFixture& rig) {
  return rig.avatar->FindChild("Model")->FindChild("Body")->GetComponent<engine::MeshRenderer>()->material().emissionColor.r;
}

}  // namespace

TEST(Death, AnObstacleAheadKillsOnceWithAGreyFlash) {
  RunnerFixture rig;
  rig.Box("Rock", "Obstaculo", RunnerFixture::kObjects, {0, 0.5f, 3}, {1.2f, 1, 0.4f});
  rig.Run(7);
  rig.Seconds(0.6);
  EXPECT_FALSE(rig.runner->IsAlive());
  EXPECT_EQ(rig.runner->speedMove, 0);
  EXPECT_EQ(rig.game.stategame, State::gameOver);
  EXPECT_EQ(GameOvers(rig), 1);
  EXPECT_LT(rig.Position().z, 3);
  EXPECT_TRUE(rig.runner->anim->currentState() == "DeadCollision");
  // a trap volume reached afterwards changes nothing
  rig.runner->StartRoutine("isTrap");
  rig.Seconds(0.5);
  EXPECT_EQ(GameOvers(rig), 1);
  EXPECT_EQ(rig.runner->speedMove, 0);
}

TEST(Death, TheFlashLightsTheCopyGreyForATenthOfASecond) {
  {
    // one game at a time: the managers' single instances belong to the newest world
    RunnerFixture rig;
    ASSERT_TRUE(rig.avatar->FindChild("Model")->FindChild("Body")->GetComponent<engine::MeshRenderer>()->material().IsKeywordEnabled("_EMISSION"));
    rig.runner->HitAttack();  // no flash
    rig.Frames(1);
    EXPECT_EQ(Emission(rig), 0);
  }
  RunnerFixture other;
  other.Box("Rock", "Obstaculo", RunnerFixture::kObjects, {0, 0.5f, 1.0f}, {1.2f, 1, 0.4f});
  other.Run(7);
  int grey = 0;
  for (int i = 0; i < 60 && grey == 0; ++i) {
    other.Frames(1);
    if (Emission(other) == 0.5f) ++grey;
  }
  ASSERT_EQ(grey, 1);
  other.Seconds(0.12);
  EXPECT_EQ(Emission(other), 0);
}

TEST(Death, TheShieldPassesObstaclesForGoodAndIgnoresGroundTrapsButNotTrapVolumes) {
  RunnerFixture rig;
  rig.Box("Rock", "Obstaculo", RunnerFixture::kObjects, {0, 0.5f, 2}, {1.2f, 1, 0.4f});
  rig.Box("Spikes", "Armadilha", RunnerFixture::kObjects, {0, 0.02f, 6}, {1.2f, 0.04f, 1});
  rig.runner->IsCollision(false);
  EXPECT_TRUE(rig.runner->shield->activeSelf());
  rig.Run(7);
  // into the rock with the shield on; the shield ends while the runner is inside it
  for (int i = 0; i < 60 && rig.Position().z < 1.9f; ++i) rig.Frames(1);
  ASSERT_GE(rig.Position().z, 1.9f);
  rig.runner->IsCollision(true);
  EXPECT_FALSE(rig.runner->shield->activeSelf());
  rig.Seconds(0.3);
  EXPECT_TRUE(rig.runner->IsAlive());
  EXPECT_GT(rig.Position().z, 3.5f);  // it went on through
  // the spikes underfoot do nothing to a shielded runner
  rig.runner->IsCollision(false);
  rig.Seconds(0.6);
  EXPECT_TRUE(rig.runner->IsAlive());
  EXPECT_GT(rig.Position().z, 7.0f);
  // and a trap volume kills through any shield
  rig.runner->StartRoutine("isTrap");
  EXPECT_FALSE(rig.runner->IsAlive());
  EXPECT_EQ(GameOvers(rig), 1);
}

TEST(Death, AGroundTrapKillsAnUnshieldedRunner) {
  RunnerFixture rig;
  rig.Box("Spikes", "Armadilha", RunnerFixture::kObjects, {0, 0.02f, 2}, {1.2f, 0.04f, 1});
  rig.Run(7);
  rig.Seconds(0.5);
  EXPECT_FALSE(rig.runner->IsAlive());
  EXPECT_EQ(rig.runner->anim->currentState(), "DeadCollision");
}

TEST(Death, ATrapSlidesTheRunnerOnAboutOnePointOneUnits) {
  RunnerFixture rig;
  rig.Run(7);
  rig.Frames(5);
  const float z0 = rig.Position().z;
  rig.runner->StartRoutine("isTrap");
  rig.Seconds(2);
  EXPECT_NEAR(rig.Position().z - z0, 1.5 * 1.5 / 2, 0.05);
  EXPECT_EQ(rig.runner->speedMove, 0);
  EXPECT_EQ(rig.runner->anim->currentState(), "DeadTrap");
}

TEST(Death, AFallFromTheTrackIsATrapDeathAndTheCopyGoesTwoSecondsLater) {
  RunnerFixture rig(false);
  rig.Run(7);
  rig.Frames(2);
  EXPECT_FALSE(rig.runner->IsAlive());
  EXPECT_EQ(GameOvers(rig), 1);
  engine::Ref<engine::GameObject> copy(rig.avatar);
  rig.Seconds(1.9);
  EXPECT_TRUE(copy);
  rig.Seconds(0.2);
  EXPECT_FALSE(copy);
}

TEST(Revival, FacesAlongTheFloorOrOntoTheNextRunAfterALeftCurveAndStandsTwoSeconds) {
  struct Case {
    const char* floorTag;
    const char* secondModuleTag;
    Vec3 floorForward;
    Vec3 expected;
  };
  const Case cases[] = {
      {"Untagged", "Untagged", engine::kForward, engine::kForward},
      {"Untagged", "Untagged", engine::kRight, engine::kRight},
      {"CurveLeft", "PlatformCurve", engine::kForward, engine::kRight},
      {"CurveLeft", "Untagged", engine::kForward, engine::kForward},
  };
  for (const Case& c : cases) {
    RunnerFixture rig(false);
    engine::GameObject& floor = rig.Box("Floor", c.floorTag, RunnerFixture::kGround, {0, 20 - 0.5f, 0}, {4, 1, 4});
    floor.transform().SetForward(c.floorForward);
    engine::GameObject& first = rig.world.CreateObject("m_1_1");
    engine::GameObject& second = rig.world.CreateObject("m_1_2");
    second.tag = c.secondModuleTag;
    CreatePlatforms::Instance().listPlatforms = {&first, &second};
    engine::GameObject& copy = rig.world.Instantiate(*rig.world.templates().Find("Knight"), {0, 20, 0}, engine::Identity());
    Character& revived = *copy.GetComponent<Character>();
    revived.RestartPlay();
    SCOPED_TRACE(c.floorTag);
    EXPECT_NEAR(glm::distance(copy.transform().forward(), c.expected), 0, 1e-5);
    rig.avatar->SetActive(false);
    rig.Seconds(1.9);
    EXPECT_EQ(revived.speedMove, 0);
    EXPECT_TRUE(revived.IsAlive());
    rig.Seconds(0.2);
    EXPECT_GT(revived.speedMove, 0);
    CreatePlatforms::Instance().listPlatforms.clear();
  }
}
