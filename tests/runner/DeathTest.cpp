#include <gtest/gtest.h>

#include "runner/RunnerFixture.h"
#include "content/TrackParts.h"
#include "engine/render/MeshRenderer.h"
#include "track/CreatePlatforms.h"

using engine::Vec3;

namespace {

// Game overs the runner caused: GameState(gameOver) counts them up (the count wraps at 2).
int GameOvers(const RunnerFixture& rig) { return rig.game.contGameOver; }

float Emission(const RunnerFixture& rig) {
  return rig.FigurePart("Body")->GetComponent<engine::MeshRenderer>()->material().emissionColor.r;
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
    ASSERT_TRUE(rig.FigurePart("Body")->GetComponent<engine::MeshRenderer>()->material().IsKeywordEnabled("_EMISSION"));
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

TEST(Death, AfterTheFlashEachMaterialGetsItsOwnGlowBack) {
  RunnerFixture rig(true, "WizardDog");
  engine::Material& orb = rig.FigurePart("Orb")->GetComponent<engine::MeshRenderer>()->material();
  engine::Material& body = rig.FigurePart("Body")->GetComponent<engine::MeshRenderer>()->material();
  const engine::Vec4 glow = orb.emissionColor;
  ASSERT_GT(glow.b, 0.5f);  // the staff's orb glows of its own
  rig.Box("Rock", "Obstaculo", RunnerFixture::kObjects, {0, 0.5f, 1.0f}, {1.2f, 1, 0.4f});
  rig.Run(7);
  bool flashed = false;
  for (int i = 0; i < 60 && !flashed; ++i) {
    rig.Frames(1);
    flashed = orb.emissionColor.r == 0.5f && orb.emissionColor.b == 0.5f;
  }
  ASSERT_TRUE(flashed);
  rig.Seconds(0.12);
  EXPECT_EQ(orb.emissionColor.r, glow.r);
  EXPECT_EQ(orb.emissionColor.g, glow.g);
  EXPECT_EQ(orb.emissionColor.b, glow.b);
  EXPECT_EQ(body.emissionColor.r, 0);  // what never glowed goes dark again
  EXPECT_EQ(body.emissionColor.b, 0);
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

// What a runner meets on a module: the real trap templates laid on it as a module lays them
// (spikes across the middle lane, blades across the right lane a little further on), with a
// pillar standing in the same lane at the module's middle, or a trigger volume of the objects
// layer in front of a pillar.
TEST(Death, TheObstacleTestLooksPastVolumesAndATrapVolumeKillsThroughTheShield) {
  struct Case {
    const char* name;
    const char* trap;  // the trap template laid on the module, or none: a bare volume
    float lane;
    bool shield;
    bool alive;         // at the end
    const char* state;  // the animation state at the end, where one way alone is right
  };
  const Case cases[] = {
      {"shielded into the spikes over a pillar", "TrapSpikes", 0, true, false, "DeadTrap"},
      {"shielded through a pillar into the blades behind it", "TrapBlades", 1.5f, true, false, "DeadTrap"},
      {"unshielded into the spikes over a pillar", "TrapSpikes", 0, false, false, nullptr},
      {"shielded past a volume and through the pillar", nullptr, 0, true, true, "Run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerFixture rig;
    content::AddTrackEffects(rig.world);
    constexpr float kModule = 2.0f;  // where the module starts
    rig.Box("Pillar", "Obstaculo", RunnerFixture::kObjects, {c.lane, 1, kModule + 2.25f}, {1.2f, 2, 0.6f});
    if (c.trap) {
      rig.world.Instantiate(*rig.world.templates().Find(c.trap), {0, 0, kModule}, engine::Identity());
    } else {
      rig.Box("Volume", "Untagged", RunnerFixture::kObjects, {c.lane, 0.5f, kModule + 1.6f}, {1.2f, 1, 0.4f}, true);
    }
    rig.avatar->transform().SetPosition({c.lane, 0, 0});
    rig.runner->targetPosition = rig.Position();
    rig.runner->IsCollision(!c.shield);
    rig.Run(7);
    rig.Seconds(2);
    EXPECT_EQ(rig.runner->IsAlive(), c.alive);
    if (c.state) {
      EXPECT_EQ(rig.runner->anim->currentState(), c.state);
    }
    if (c.alive) {
      EXPECT_GT(rig.Position().z, 8);  // not wedged at the pillar
    } else {
      EXPECT_LT(rig.Position().z, kModule + 4.5f);
    }
  }
}

// Whatever kills the runner, a speed routine still under way moves it no further.
TEST(Death, ADeadRunnerStopsWhileASpeedRoutineIsUnderWay) {
  struct Case {
    const char* name;
    bool runUp;  // dying during the run-up of a start, else during a speed change
    void (*kill)(RunnerFixture&);
  };
  const Case cases[] = {
      {"hit during a speed change", false, [](RunnerFixture& r) { r.runner->HitAttack(); }},
      {"hit during the run-up", true, [](RunnerFixture& r) { r.runner->HitAttack(); }},
      {"trap during a speed change", false, [](RunnerFixture& r) { r.runner->StartRoutine("isTrap"); }},
      {"obstacle during a speed change", false,
       [](RunnerFixture& r) {
         const float z = r.Position().z;
         r.Box("Rock", "Obstaculo", RunnerFixture::kObjects, {0, 0.5f, z + 0.6f}, {1.2f, 1, 0.2f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerFixture rig;
    rig.game.currentSpeedCharacter = 7;
    if (c.runUp) {
      rig.runner->InitializeGame();
    } else {
      rig.Run(7);
      rig.game.StartRoutine(rig.runner->AddSpeed(7.25f));
    }
    rig.Seconds(0.2);
    c.kill(rig);
    rig.Seconds(1.7);  // past a trap's slide, with the speed routine not over yet
    EXPECT_FALSE(rig.runner->IsAlive());
    const Vec3 stopped = rig.Position();
    rig.Seconds(0.5);
    EXPECT_EQ(rig.runner->speedMove, 0);
    EXPECT_NEAR(glm::distance(rig.Position(), stopped), 0, 1e-4);
  }
}
