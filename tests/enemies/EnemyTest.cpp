#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/GameManager.h"
#include "support/EnemyStage.h"

using engine::GameObject;
using engine::World;

namespace {

// An enemy at the origin watching 6 units ahead along +z, and the runner 4 units in front.
struct Watch : EnemyStage {
  GameObject& object = world.CreateObject("Enemy");
  engine::Animator* animator = nullptr;
  Enemy* enemy = nullptr;
  std::vector<uint64_t> attackFrames;

  explicit Watch(bool isBoss, const engine::Template* particleOut = nullptr) : EnemyStage({0, 0, 4}, {1, 2, 1}) {
    GiveSound("slash");

    object.SetActive(false);  // the designer fills the fields before the enemy is shown
    GameObject& eye = world.CreateObject("Eye", &object);
    eye.transform().SetLocalPosition({0, 1, 0.6f});
    auto& body = object.AddComponent<engine::BoxCollider>();
    body.center = {0, 1, 0};
    body.size = {1, 2, 1};
    animator = &object.AddComponent<engine::Animator>();
    engine::AnimatorController c;
    c.AddState("Idle").AddState("Attack").AddState("Out");
    c.OnTrigger("", "attack", "Attack").OnTrigger("", "out", "Out");
    animator->SetController(c);
    enemy = &object.AddComponent<Enemy>();
    enemy->layerAttack = engine::LayerMask::DefaultRaycast;
    enemy->distanceAttack = 6;
    enemy->timeAttack = 0.5f;
    enemy->checkCollision = &eye;
    enemy->anim = animator;
    enemy->effectAttack = "slash";
    enemy->isBoss = isBoss;
    enemy->particleOut = particleOut;
    object.SetActive(true);
    Begin();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      const size_t before = Played("slash");
      world.Frame(0.1);
      // Comparing the count before and after the frame ties the sound to that frame. Begin has
      // already used frame 1, so the first frame stepped here is number 2.
      if (Played("slash") > before) attackFrames.push_back(world.clock().frameCount());
    }
  }
};

}  // namespace

TEST(Enemy, AttacksAgainInTheFirstFrameAfterEachAttackEnds) {
  Watch w(false);
  // Runs frames 2 to 15. Attacks come six frames apart, five for the 0.5 s and one to look again,
  // so a fourth would not come before frame 20.
  w.Frames(14);
  // an attack of 0.5 s begun in frame 2 ends in frame 7's routines; frame 8 sees the runner again
  EXPECT_EQ(w.attackFrames, (std::vector<uint64_t>{2, 8, 14}));
  EXPECT_TRUE(w.object.activeSelf());
}

TEST(Enemy, WatchesOnlyForTheRunnerAndOnlyWhileARunIsPlayed) {
  struct Case {
    const char* what;
    State state;
    const char* tag;
    float runnerZ;
  };
  const Case cases[] = {
      {"menu", State::menu, "Player", 4},
      {"game over", State::gameOver, "Player", 4},
      {"not the runner", State::playing, "Untagged", 4},
      {"out of reach", State::playing, "Player", 9},
  };
  for (const Case& c : cases) {
    Watch w(false);
    w.game.Stategame(c.state);
    w.runner.tag = c.tag;
    // Even counted from the eye at 0.6, a reach of 6 ends at 6.6, well short of 9. The other cases
    // keep the runner at 4, so only the named condition holds the attack back.
    w.runner.transform().SetPosition({0, 1, c.runnerZ});
    w.Frames(5);
    EXPECT_TRUE(w.attackFrames.empty()) << c.what;
    EXPECT_FALSE(w.enemy->attacking) << c.what;
  }
}

TEST(Enemy, StaysStillDuringAPauseAndWatchesAgainOnTheResume) {
  Watch w(false);
  w.game.IsPauded();
  w.Frames(5);
  EXPECT_TRUE(w.attackFrames.empty());
  EXPECT_FALSE(w.enemy->attacking);
  // The same call pauses and resumes, so the two calls have to stay paired.
  w.game.IsPauded();
  w.Frames(1);
  EXPECT_EQ(w.attackFrames.size(), 1u);
}

TEST(Enemy, ABossEnemyLosesItsBodyAtOnceAttacksOnceAndLeaves) {
  int outCopies = 0;
  const engine::Template puff{"Puff", "Untagged", [&](GameObject&) { ++outCopies; }};
  // The cast gives both list entries one pointer type; with a bare nullptr the loop's list type
  // could not be deduced. The null case checks that a boss enemy leaves properly without an effect
  // too.
  for (const engine::Template* out : {&puff, static_cast<const engine::Template*>(nullptr)}) {
    outCopies = 0;
    Watch w(true, out);
    auto* body = w.object.GetComponent<engine::BoxCollider>();
    w.Frames(1);
    EXPECT_FALSE(body->enabled());  // before any animation has played
    EXPECT_TRUE(w.enemy->attacking);
    w.Frames(5);  // 0.5 s on: the leaving effect and "out"
    EXPECT_EQ(outCopies, out ? 1 : 0);
    EXPECT_TRUE(w.animator->IsTriggerSet("out"));
    EXPECT_TRUE(w.object.activeSelf());
    // Counted from the attack in frame 2, the object is still shown in frame 7 and has to be gone
    // by frame 12.
    w.Frames(5);
    EXPECT_FALSE(w.object.activeSelf());
    EXPECT_EQ(w.attackFrames, (std::vector<uint64_t>{2}));  // leaving, it never attacks again
  }
}

TEST(Enemy, ShownAgainItHasItsBodyAndWatchesAfresh) {
  Watch w(true);
  w.Frames(3);  // put away in the middle of leaving
  w.object.SetActive(false);
  w.object.SetActive(true);
  EXPECT_TRUE(w.object.GetComponent<engine::BoxCollider>()->enabled());
  // The first attack came in frame 2. A boss enemy attacks once per showing, so a second entry
  // proves that being shown again cleared its leaving state.
  w.Frames(1);
  EXPECT_EQ(w.attackFrames.size(), 2u);
}
