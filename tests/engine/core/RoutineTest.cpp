/*
 * Exercises routines and delayed calls through a Worker component that writes a mark whenever one
 * of them gets somewhere, often with the frame number. A Fixture owns the world and the worker; a
 * test starts a routine or an Invoke, steps frames of known length and compares the marks, so both
 * the order and the exact frame of each resume are checked. Stopping is checked through the
 * world's routine count as well as through marks that must not appear. The last test watches the
 * pool of routine frames, which outlives any one Fixture.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MomentRecorder.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineFrames.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Routine;
using engine::World;

namespace {

// A component whose routines write what they did into a list of marks.
class Worker : public engine::Component {
 public:
  Worker() {
    RegisterMethod("Ping", [this] { marks.push_back("ping@" + std::to_string(world().clock().frameCount())); });
    // Registers a maker, not a routine: starting by name calls it to get a new Routine.
    RegisterRoutine("Count", [this] { return CountFrames(3); });
  }
  std::vector<std::string> marks;
  bool gate = false;
  // methods registered later, as a component that learns them as it goes does
  void Learn(const std::string& name) {
    // The name is captured by copy, since the lambda is kept after the caller's string may be
    // gone.
    RegisterMethod(name, [this, name] { marks.push_back(name); });
  }

  // Each pass marks before it waits, so n passes need n frames after the start before "done" is
  // written. With n = 3, started at frame 0, that is frame 3.
  Routine CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      marks.push_back("frame" + std::to_string(world().clock().frameCount()));
      co_await engine::NextFrame{};
    }
    marks.push_back("done");
  }
  Routine WaitScaled(double s) {
    co_await engine::Seconds(s);
    marks.push_back("scaled@" + std::to_string(world().clock().frameCount()));
  }
  Routine WaitReal(double s) {
    co_await engine::RealSeconds(s);
    marks.push_back("real@" + std::to_string(world().clock().frameCount()));
  }
  Routine WaitGate() {
    co_await engine::Until([this] { return gate; });
    marks.push_back("gate@" + std::to_string(world().clock().frameCount()));
  }
  Routine WaitStep() {
    co_await engine::NextPhysicsStep{};
    // Tells a resume inside the fixed step from one just after it, when the clock has already left
    // step mode.
    marks.push_back(world().clock().inFixedStep ? "in-step" : "after-step");
  }
  Routine Forever() {
    // Has no end of its own, so when it disappears something else must have stopped it.
    for (;;) co_await engine::NextFrame{};
  }
  Routine DeactivateSelfThenContinue() {
    // Runs while the routine is still being started, so the owner goes inactive before the first
    // wait is reached.
    gameObject().SetActive(false);
    co_await engine::NextFrame{};
    marks.push_back("should never run");
  }
};

// The world is declared before the worker, which is a reference to a component living in it.
struct Fixture {
  World world{QuietWorld()};
  Worker& worker = world.CreateObject("w").AddComponent<Worker>();
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

TEST(Routines, BodyRunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  Fixture f;
  f.worker.StartRoutine(f.worker.CountFrames(3));
  // No frame has run yet, so this mark was written inside StartRoutine.
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"frame0"}));
  f.Frames(3);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"frame0", "frame1", "frame2", "done"}));
  EXPECT_EQ(f.world.routines().Count(), 0u);
}

TEST(Routines, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
  Fixture f;
  f.world.clock().timeScale = 0.5f;
  f.worker.StartRoutine(f.worker.WaitScaled(0.1));  // 0.1 s of game time = 10 frames of 0.02 real
  f.worker.StartRoutine(f.worker.WaitReal(0.1));    // 5 frames
  f.Frames(12);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"real@5", "scaled@10"}));
}

TEST(Routines, InfiniteAndZeroWaits) {
  Fixture f;
  f.worker.StartRoutine(f.worker.WaitScaled(std::numeric_limits<double>::infinity()));
  f.worker.StartRoutine(f.worker.WaitScaled(0));
  f.Frames(100);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"scaled@1"})) << "a zero wait still yields one frame";
  // The infinite wait is the one left; the zero wait has finished.
  EXPECT_EQ(f.world.routines().Count(), 1u);
}

TEST(Routines, UntilIsPolledFromTheNextFrame) {
  Fixture f;
  // The gate is open before the start, yet the routine still has to wait for the first poll.
  f.worker.gate = true;
  f.worker.StartRoutine(f.worker.WaitGate());
  EXPECT_TRUE(f.worker.marks.empty());
  f.Frames(1);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"gate@1"}));
}

TEST(Routines, PhysicsStepWaitResumesRightAfterAStep) {
  Fixture f;
  f.worker.StartRoutine(f.worker.WaitStep());
  f.Frames(1, 0.01);  // no fixed step is due yet
  EXPECT_TRUE(f.worker.marks.empty());
  // Two frames of 0.01 s add up to one fixed step of 0.02 s.
  f.Frames(1, 0.01);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"after-step"}));
}

TEST(Routines, StoppedByHandleByOwnerDeactivationAndDestruction) {
  struct Case {
    const char* name;
    std::function<void(Fixture&, engine::RoutineId)> stop;
  };
  const Case cases[] = {
      {"StopRoutine", [](Fixture& f, engine::RoutineId id) { f.worker.StopRoutine(id); }},
      {"StopAllRoutines", [](Fixture& f, engine::RoutineId) { f.worker.StopAllRoutines(); }},
      {"deactivate", [](Fixture& f, engine::RoutineId) { f.worker.gameObject().SetActive(false); }},
      {"destroy", [](Fixture& f, engine::RoutineId) { f.world.Destroy(f.worker.gameObject()); }},
  };
  for (const Case& c : cases) {
    Fixture f;
    const engine::RoutineId id = f.worker.StartRoutine(f.worker.Forever());
    f.Frames(2);
    // Without this check a routine that had never run would pass as stopped.
    ASSERT_TRUE(f.world.routines().IsRunning(id)) << c.name;
    c.stop(f, id);
    f.Frames(2);
    EXPECT_FALSE(f.world.routines().IsRunning(id)) << c.name;
    EXPECT_EQ(f.world.routines().Count(), 0u) << c.name;
  }
}

TEST(Routines, DisablingOnlyTheComponentKeepsItsRoutines) {
  Fixture f;
  const engine::RoutineId id = f.worker.StartRoutine(f.worker.Forever());
  f.worker.SetEnabled(false);
  f.Frames(2);
  EXPECT_TRUE(f.world.routines().IsRunning(id));
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsThere) {
  Fixture f;
  f.worker.StartRoutine(f.worker.DeactivateSelfThenContinue());
  // Activating the object again before any frame must not bring the routine back.
  f.worker.gameObject().SetActive(true);
  f.Frames(3);
  EXPECT_TRUE(f.worker.marks.empty());
  EXPECT_EQ(f.world.routines().Count(), 0u);
}

TEST(Routines, InactiveOwnerCannotStartARoutine) {
  Fixture f;
  f.worker.gameObject().SetActive(false);
  // An id of 0 means nothing was started. The empty marks also show that calling CountFrames runs
  // none of its body; that waits for StartRoutine to accept it.
  EXPECT_EQ(f.worker.StartRoutine(f.worker.CountFrames(1)), 0u);
  EXPECT_TRUE(f.worker.marks.empty());
  EXPECT_TRUE(f.world.log().Contains("not active"));
}

TEST(Routines, StartedByName) {
  Fixture f;
  EXPECT_NE(f.worker.StartRoutine("Count"), 0u);
  EXPECT_EQ(f.worker.StartRoutine("Missing"), 0u);
  EXPECT_TRUE(f.world.log().Contains("No routine named Missing"));
  f.Frames(3);
  EXPECT_EQ(f.worker.marks.back(), "done");
}

TEST(DelayedCalls, RunOnGameTimeOnceAndAreDroppedWhenTheObjectGoes) {
  Fixture f;
  // 0.1 s is five frames of 0.02 s: nothing after four, the mark at frame 5, and no repeat in the
  // ten frames that follow.
  f.worker.Invoke("Ping", 0.1f);
  EXPECT_TRUE(f.worker.IsInvoking("Ping"));
  f.Frames(4);
  EXPECT_TRUE(f.worker.marks.empty());
  f.Frames(2);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"ping@5"}));
  f.Frames(10);
  EXPECT_EQ(f.worker.marks.size(), 1u);

  f.worker.Invoke("Ping", 0.05f);
  // Off and on again with no frame between, so the call has to be dropped at the deactivation
  // itself, not by a later check for inactive owners.
  f.worker.gameObject().SetActive(false);
  f.worker.gameObject().SetActive(true);
  f.Frames(10);
  EXPECT_EQ(f.worker.marks.size(), 1u) << "a deactivated object loses its pending calls";

  f.worker.Invoke("Ping", 0.05f);
  f.worker.CancelInvoke("Ping");
  f.Frames(10);
  EXPECT_EQ(f.worker.marks.size(), 1u);
}

// A delayed call must outlive the method list moving: methods registered after the Invoke,
// enough to make the list grow anew, change nothing about it.
TEST(DelayedCalls, MethodsRegisteredAfterAnInvokeLeaveItIntact) {
  Fixture f;
  f.worker.Invoke("Ping", 0.05f);
  // A second call under the same name stays pending after the first has run at frame 3 (0.06 s,
  // past 0.05), leaving something for CancelInvoke to remove.
  f.worker.Invoke("Ping", 0.5f);
  for (int i = 0; i < 64; ++i) f.worker.Learn("Method" + std::to_string(i) + "WithALongNameThatIsNotShort");
  EXPECT_TRUE(f.worker.IsInvoking("Ping"));
  f.Frames(4);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"ping@3"}));
  f.worker.CancelInvoke("Ping");
  EXPECT_FALSE(f.worker.IsInvoking("Ping"));
  f.worker.Invoke("Method63WithALongNameThatIsNotShort", 0);
  // Brings the total to 34 frames, or 0.68 s, past the 0.5 s at which the cancelled call would
  // have come.
  f.Frames(30);
  EXPECT_EQ(f.worker.marks, (std::vector<std::string>{"ping@3", "Method63WithALongNameThatIsNotShort"}));
}

TEST(DelayedCalls, UnknownMethodIsLoggedNotCalled) {
  Fixture f;
  f.worker.Invoke("Nope", 0);
  // No frame has run, so the name is looked up when Invoke is called, not when the call falls due.
  EXPECT_TRUE(f.world.log().Contains("No method named Nope"));
  EXPECT_FALSE(f.worker.CallMethod("Nope"));
  EXPECT_TRUE(f.worker.CallMethod("Ping"));
}

}  // namespace

namespace {

TEST(Routines, AFinishedRoutinesFrameIsReusedByTheNext) {
  Fixture f;
  f.worker.StartRoutine(f.worker.CountFrames(1));
  f.Frames(2);  // done: its frame waits for reuse
  // The pool is shared by whatever ran earlier in the process, so the checks compare with this
  // count rather than a fixed number.
  const size_t spare = engine::RoutineFrames::Spare();
  if (spare == 0) GTEST_SKIP() << "frames go straight back to the heap under the address sanitizer";
  // The same coroutine needs a frame of the same size, so the spare one fits.
  f.worker.StartRoutine(f.worker.CountFrames(1));
  EXPECT_EQ(engine::RoutineFrames::Spare(), spare - 1) << "the new routine took the spare frame";
  f.Frames(2);
  EXPECT_EQ(engine::RoutineFrames::Spare(), spare);
}

}  // namespace
