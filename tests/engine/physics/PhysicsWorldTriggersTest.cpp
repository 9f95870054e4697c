/*
 * Drives bodies, character controllers and trigger colliders through a small scene and checks
 * which enter and exit events are told, to whom, in what order and how often. Logged colliders
 * carry a TriggerLog that writes lines such as "gate enter ball" into one shared journal, the
 * listening object first, and the tests compare that journal with an exact list. Contacts are
 * found by Step or by a controller's own Move, while switching off, destroying or ignoring a
 * collider ends its contacts at once, without a step. Tests that care only about later events
 * clear the journal after the setup contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Inherits the scene itself, so test bodies call Box, Step and the like directly. The journal is
// destroyed before the PhysicsScene base, so nothing may be logged while the scene is torn down;
// AnEndingWorldTellsNoExits holds the world to that.
class PhysicsTriggers : public testing::Test, protected PhysicsScene {
 protected:
  Journal journal;

  // Hands back the same collider, so a call can wrap the expression that creates it. The log sits
  // on the collider's game object, and an object without one leaves no lines of its own in the
  // journal.
  template <class C>
  C& Logged(C& collider) {
    // The template keyword is needed because the type of gameObject() depends on C; without it the
    // < would be read as less-than.
    collider.gameObject().template AddComponent<TriggerLog>(journal);
    return collider;
  }
  // A ball carried by a rigid body: kinematic unless told to fly.
  SphereCollider& Ball(const std::string& name, const Vec3& at, const Vec3& velocity = Vec3(0)) {
    auto& ball = Logged(Sphere(name, at, 0.5f));
    auto& body = ball.gameObject().AddComponent<RigidBody>();
    // With gravity off a flying ball keeps a straight line, so its position after n steps is
    // simply start + n * 0.02 * velocity.
    body.useGravity = false;
    body.isKinematic = velocity == Vec3(0);
    body.velocity = velocity;
    return ball;
  }
  CharacterController& LoggedRunner(const std::string& name, const Vec3& feet) { return Logged(Runner(name, feet)); }
  // Only for colliders that went through Logged, as the component pointer is dereferenced
  // unchecked.
  TriggerLog& LogOf(Collider& c) { return *c.gameObject().GetComponent<TriggerLog>(); }
};

TEST_F(PhysicsTriggers, ABodyThroughATriggerEntersAndLeavesOnce) {
  // Box takes full sizes: a depth of 1 around z = 5 spans 4.5 to 5.5, and the ball's radius of 0.5
  // widens the contact to 4 to 6.
  Logged(Box("gate", Vec3(0, 0, 5), Vec3(2, 2, 1), Identity(), 0, true));
  Ball("ball", Vec3(0), Vec3(0, 0, 5));  // 0.1 a step; touches the gate from z = 4 to z = 6
  // 38 steps bring the ball to z = 3.8, just short. Four more reach 4.2, inside, and the last
  // hundred end at 14.2, so staying inside for many steps must add no further lines.
  Step(38);
  EXPECT_TRUE(journal.empty());
  Step(4);
  EXPECT_EQ(journal, (Journal{"gate enter ball", "ball enter gate"}));
  Step(100);
  EXPECT_EQ(journal, (Journal{"gate enter ball", "ball enter gate", "gate exit ball", "ball exit gate"}));
}

TEST_F(PhysicsTriggers, ATriggerMovedOntoAStillBodyIsEnteredAtTheNextStep) {
  Ball("ball", Vec3(0));
  auto& door = Logged(Box("door", Vec3(0, 0, 5), Vec3(2, 2, 1), Identity(), 0, true));
  Step();
  // The door now spans z = 0 to 1 and overlaps the ball, but setting a position tells nothing by
  // itself; the overlap is found in the next Step.
  door.transform().SetPosition(Vec3(0, 0, 0.5f));
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(journal, (Journal{"door enter ball", "ball enter door"}));
}

// Two overlaps that must stay silent. The zone and the rock have no rigid body on either side, and
// the floor and the coin are both carried by the module's body.
TEST_F(PhysicsTriggers, SceneryAndPartsOfOneBodyNeverMeet) {
  Logged(Box("zone", Vec3(0), Vec3(4), Identity(), 0, true));
  Logged(Box("rock", Vec3(0.5f, 0, 0), Vec3(1)));  // static trigger and static solid: no event
  GameObject& module = Object("module", Vec3(10, 0, 0));
  module.AddComponent<RigidBody>().isKinematic = true;
  auto& floor = Object("floor", Vec3(10, 0, 0), Identity(), 0, &module).AddComponent<BoxCollider>(Vec3(4, 0.5f, 4));
  // The coin reaches down to y = -0.1 while the floor's top is at 0.25, so the two do overlap and
  // only the shared body keeps them quiet.
  auto& coin = Object("coin", Vec3(10, 0.2f, 0), Identity(), 0, &module).AddComponent<SphereCollider>(0.3f);
  SetTrigger(coin, true);
  Logged(floor);
  Logged(coin);
  Step(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTriggers, AFastRunnerNeverSkipsACoin) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 100));
  Logged(Sphere("coin", Vec3(0, 1, 5), 0.3f, 0, true));
  auto& runner = LoggedRunner("runner", Vec3(0, 0.08f, 0));
  // Both pairs come from the single move from z = 4 to z = 6. Looking for overlaps at the end of
  // each move would find none, so Move has to report what it passed through on the way.
  const Journal passed{"coin enter runner", "runner enter coin", "coin exit runner", "runner exit coin"};
  // two units a move: at z = 4 and z = 6 the capsule is clear of the coin on either side
  runner.Move(Vec3(0, -1.2f, 2));
  runner.Move(Vec3(0, -1.2f, 2));
  EXPECT_TRUE(journal.empty());
  runner.Move(Vec3(0, -1.2f, 2));
  EXPECT_EQ(journal, passed);
  runner.Move(Vec3(0, -1.2f, 2));
  // A Step after the moves must not tell the finished contact again.
  Step();
  EXPECT_EQ(journal, passed);
}

TEST_F(PhysicsTriggers, ARunnerWalkingOutOfAVolumeHearsOneExit) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 100));
  // The volume spans z = 0 to 4.5 and starts around the runner at z = 1. Eight moves take it to z
  // = 9, well out, and the contact held over several moves gives one enter and one exit.
  Logged(Box("module", Vec3(0, 1.5f, 2.25f), Vec3(4, 3, 4.5f), Identity(), 0, true));
  auto& runner = LoggedRunner("runner", Vec3(0, 0.08f, 1));
  for (int i = 0; i < 8; ++i) runner.Move(Vec3(0, -0.2f, 1));
  Step();
  EXPECT_EQ(journal, (Journal{"module enter runner", "runner enter module", "module exit runner", "runner exit module"}));
}

TEST_F(PhysicsTriggers, ACoinSwitchedOffAsItIsEnteredGivesTheRunnerItsExitAndCanBeTakenAgain) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 100));
  auto& coin = Logged(Sphere("coin", Vec3(0, 1, 5), 0.3f, 0, true));
  // Runs inside the coin's own enter event. The runner still hears its enter and then the exit, so
  // enters and exits stay paired for it, while the inactive coin hears no exit.
  LogOf(coin).onEnter = [&](Collider&) { coin.gameObject().SetActive(false); };
  auto& runner = LoggedRunner("runner", Vec3(0, 0.08f, 0));
  for (int i = 0; i < 6; ++i) runner.Move(Vec3(0, -0.2f, 1));
  const Journal taken{"coin enter runner", "runner enter coin", "runner exit coin"};
  EXPECT_EQ(journal, taken);

  // laid again further on, it is entered again
  journal.clear();
  // Moved while inactive, then switched on. The runner stands at z = 6 and eight more moves take
  // it to 14, past the coin at 12; the callback is still set, so the same three lines come again.
  coin.transform().SetPosition(Vec3(0, 1, 12));
  coin.gameObject().SetActive(true);
  for (int i = 0; i < 8; ++i) runner.Move(Vec3(0, -0.2f, 1));
  EXPECT_EQ(journal, taken);
}

// Both balls are 0.5 from the coin's centre, less than the 0.8 of the two radii together, so one
// step finds two contacts. Telling the first switches the coin off, and the second must then be
// dropped for both sides.
TEST_F(PhysicsTriggers, AnEnterNotYetToldIsDroppedWhenTheTriggerGoes) {
  auto& coin = Logged(Sphere("coin", Vec3(0), 0.3f, 0, true));
  LogOf(coin).onEnter = [&](Collider&) { coin.gameObject().SetActive(false); };
  Ball("first", Vec3(0.5f, 0, 0));
  Ball("second", Vec3(-0.5f, 0, 0));
  Step();
  // both touched it in one step; whichever was told first took it, the other heard nothing
  ASSERT_EQ(journal.size(), 3u);
  // Which ball is told first is left open, so the expected journal is built from the first line.
  // The size assertion above also keeps journal[0] in range.
  const std::string taker = journal[0] == "coin enter first" ? "first" : "second";
  EXPECT_EQ(journal, (Journal{"coin enter " + taker, taker + " enter coin", taker + " exit coin"}));
}

TEST_F(PhysicsTriggers, AProjectilesTriggerEntersTheRunnersCapsule) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 100));
  auto& runner = LoggedRunner("runner", Vec3(0, 0.08f, 0));
  runner.Move(Vec3(0, -0.1f, 0));
  auto& bullet = Ball("bullet", Vec3(0, 1, 10), Vec3(0, 0, -6));
  // Here the moving body is the trigger and the runner the solid, the reverse of the coin tests;
  // the trigger's side is still told first.
  SetTrigger(bullet, true);
  Step(80);  // 9.6 units: into the capsule
  // Only the first two lines are checked, so whatever else the bullet may meet is left open.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "bullet enter runner");
  EXPECT_EQ(journal[1], "runner enter bullet");
}

// Switched off while inside a trigger: the contact ends at once, and each object still active
// hears the exit. Switched on again, it enters afresh.
enum class SwitchOff { DisableCollider, Deactivate, Destroy };

struct SwitchOffCase {
  std::string name;
  bool zoneSide;  // the trigger is switched off, else the body
  SwitchOff how;
  Journal exits;
};

// Found by GoogleTest through the type's namespace, so a failing case is printed by its name
// rather than as raw bytes.
void PrintTo(const SwitchOffCase& c, std::ostream* os) { *os << c.name; }

class PhysicsTriggersSwitchOff : public PhysicsTriggers, public testing::WithParamInterface<SwitchOffCase> {};

TEST_P(PhysicsTriggersSwitchOff, EndsTheContactForWhoeverIsStillActive) {
  const SwitchOffCase& c = GetParam();
  auto& zone = Logged(Box("zone", Vec3(0), Vec3(4), Identity(), 0, true));
  auto& ball = Ball("ball", Vec3(0));
  Step();
  ASSERT_EQ(journal, (Journal{"zone enter ball", "ball enter zone"}));
  journal.clear();

  // The cast gives both arms of the conditional the type Collider&, so off refers to the real
  // collider and not to a copy.
  Collider& off = c.zoneSide ? static_cast<Collider&>(zone) : ball;
  switch (c.how) {
    case SwitchOff::DisableCollider: off.SetEnabled(false); break;
    case SwitchOff::Deactivate: off.gameObject().SetActive(false); break;
    case SwitchOff::Destroy: world.Destroy(off.gameObject()); break;
  }
  EXPECT_EQ(journal, c.exits);
  // The contact is already over, so a step must not tell its exit twice, not even while a
  // destroyed object still waits for FlushDestroyed.
  Step();
  EXPECT_EQ(journal, c.exits);
  world.FlushDestroyed();
  // A destroyed object cannot be switched on again, so only the other two ways go on to the second
  // enter.
  if (c.how == SwitchOff::Destroy) return;

  journal.clear();
  if (c.how == SwitchOff::DisableCollider) off.SetEnabled(true);
  else off.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(journal, (Journal{"zone enter ball", "ball enter zone"}));
}

// A disabled collider leaves its object active, so both sides hear the exit. A deactivated or
// destroyed object hears nothing, and only the other side gets a line.
INSTANTIATE_TEST_SUITE_P(
    Rules, PhysicsTriggersSwitchOff,
    testing::Values(SwitchOffCase{"TriggerDisabled", true, SwitchOff::DisableCollider, {"zone exit ball", "ball exit zone"}},
                    SwitchOffCase{"TriggerDeactivated", true, SwitchOff::Deactivate, {"ball exit zone"}},
                    SwitchOffCase{"TriggerDestroyed", true, SwitchOff::Destroy, {"ball exit zone"}},
                    SwitchOffCase{"BodyDisabled", false, SwitchOff::DisableCollider, {"zone exit ball", "ball exit zone"}},
                    SwitchOffCase{"BodyDeactivated", false, SwitchOff::Deactivate, {"zone exit ball"}},
                    SwitchOffCase{"BodyDestroyed", false, SwitchOff::Destroy, {"zone exit ball"}}));

// Uses a scene of its own instead of the fixture, because the journal has to outlive the world to
// be read after it. The two lines are the enters, and the end of the scope must add none.
TEST(PhysicsTriggersWorldEnd, AnEndingWorldTellsNoExits) {
  Journal journal;
  {
    PhysicsScene scene;
    scene.Box("zone", Vec3(0), Vec3(4), Identity(), 0, true).gameObject().AddComponent<TriggerLog>(journal);
    auto& ball = scene.Sphere("ball", Vec3(0), 0.5f);
    ball.gameObject().AddComponent<TriggerLog>(journal);
    ball.gameObject().AddComponent<RigidBody>().isKinematic = true;
    scene.Step();
    ASSERT_EQ(journal.size(), 2u);
  }
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PhysicsTriggers, IgnoringAPairEndsItsContactUntilTheIgnoreIsLifted) {
  auto& zone = Logged(Box("zone", Vec3(0), Vec3(4), Identity(), 0, true));
  auto& ball = Ball("ball", Vec3(0));
  Step();
  journal.clear();
  // Ends the contact at once, though the two still overlap. Lifting the ignore tells nothing until
  // the next Step finds the overlap afresh.
  physics.IgnoreCollision(zone, ball);
  EXPECT_EQ(journal, (Journal{"zone exit ball", "ball exit zone"}));
  Step(3);
  EXPECT_EQ(journal.size(), 2u);
  physics.IgnoreCollision(zone, ball, false);
  Step();
  EXPECT_EQ(journal, (Journal{"zone exit ball", "ball exit zone", "zone enter ball", "ball enter zone"}));
}

// The game's continue and restart, with a track module (a kinematic body whose trigger tells
// it when the runner leaves) and the runner.
class PhysicsTriggersRunLifecycle : public PhysicsTriggers {
 protected:
  // The zone reaches from the root's origin to z = 4.5 and from y = 0 to 3, with the floor's top
  // at y = 0. Zone and floor touch there, but one body carries both, so they give no event.
  GameObject& Module(const std::string& name, const Vec3& at) {
    GameObject& root = Object(name, at);
    root.AddComponent<RigidBody>().isKinematic = true;
    auto& zone = root.AddComponent<BoxCollider>(Vec3(4, 3, 4.5f), Vec3(0, 1.5f, 2.25f));
    SetTrigger(zone, true);
    root.AddComponent<TriggerLog>(journal);
    Object(name + " floor", at + Vec3(0, -0.25f, 2.25f), Identity(), 0, &root).AddComponent<BoxCollider>(Vec3(4, 0.5f, 4.5f));
    return root;
  }
};

TEST_F(PhysicsTriggersRunLifecycle, ContinueReplacesTheDeadRunnerInsideTheModule) {
  GameObject& module = Module("module", Vec3(0));
  auto* dead = &LoggedRunner("dead", Vec3(0, 0.08f, 1));
  dead->Move(Vec3(0, -0.1f, 0));
  ASSERT_EQ(journal, (Journal{"module enter dead", "dead enter module"}));
  journal.clear();

  // the dead copy is destroyed: the module, still on the track, hears it leave at once
  world.Destroy(dead->gameObject());
  EXPECT_EQ(journal, (Journal{"module exit dead"}));
  world.FlushDestroyed();
  // the fresh copy at the revival point enters as soon as physics looks at it
  auto& fresh = LoggedRunner("fresh", module.transform().position() + Vec3(0, 0.2f, 3));
  Step();
  EXPECT_EQ(journal, (Journal{"module exit dead", "module enter fresh", "fresh enter module"}));
  fresh.Move(Vec3(0, -0.3f, 0));
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(PhysicsTriggersRunLifecycle, RestartPutsModulesAwayAndTheyCanBeEnteredAgainWhenLaidElsewhere) {
  GameObject& module = Module("module", Vec3(0));
  auto& runner = LoggedRunner("runner", Vec3(0, 0.08f, 1));
  runner.Move(Vec3(0, -0.1f, 0));
  journal.clear();

  module.SetActive(false);  // back into the pool, the runner still on it
  EXPECT_EQ(journal, (Journal{"runner exit module"}));

  // laid again further along, and reached
  journal.clear();
  module.transform().SetPosition(Vec3(0, 0, 20));
  module.SetActive(true);
  // The road covers z = 0 to 20, where the module's own floor takes over. Twenty moves from z = 1
  // end at 21, inside the zone, so there is an enter and no exit.
  Box("road", Vec3(0, -0.5f, 10), Vec3(4, 1, 20));
  for (int i = 0; i < 20; ++i) runner.Move(Vec3(0, -0.2f, 1));
  EXPECT_EQ(journal, (Journal{"module enter runner", "runner enter module"}));
}

}  // namespace
