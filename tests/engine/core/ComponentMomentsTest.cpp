#include <gtest/gtest.h>

#include <functional>

#include "MomentRecorder.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::World;
using Journal = std::vector<std::string>;

namespace {

// Runs a function in its Update, once, to change the scene in the middle of a walk.
class OnUpdate : public engine::Component {
 public:
  explicit OnUpdate(std::function<void()> f) : f(std::move(f)) {}
  void Update() override {
    if (f) std::exchange(f, nullptr)();
  }
  std::function<void()> f;
};

TEST(ComponentMoments, ObjectMadeActiveGetsAwakeEnableThenStartBeforeFirstUpdate) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  auto& rec = world.CreateObject("a").AddComponent<MomentRecorder>(j);
  rec.noteUpdates = true;
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST(ComponentMoments, InactiveObjectWakesOnFirstActivationAndStartsOnlyOnce) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  GameObject& o = world.CreateObject("a");
  o.SetActive(false);
  auto& rec = o.AddComponent<MomentRecorder>(j);
  world.Frame(0.02);
  EXPECT_TRUE(j.empty());
  o.SetActive(true);
  world.Frame(0.02);
  o.SetActive(false);
  o.SetActive(true);
  world.Frame(0.02);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable"}));
  EXPECT_EQ(rec.updates, 2);
}

TEST(ComponentMoments, TemplateCopyWakesAfterItsWholeTreeIsBuilt) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  int childrenSeenAtAwake = -1;
  struct Probe : engine::Component {
    int* seen;
    explicit Probe(int* s) : seen(s) {}
    void Awake() override { *seen = static_cast<int>(gameObject().childCount()); }
  };
  const auto& t = world.templates().Add({"Crate", "Box", [&](GameObject& root) {
    root.AddComponent<Probe>(&childrenSeenAtAwake);
    root.AddComponent<MomentRecorder>(j, "root");
    world.CreateObject("lid", &root).AddComponent<MomentRecorder>(j, "lid");
    EXPECT_TRUE(j.empty()) << "no moment may run while the copy is being built";
  }});
  GameObject& copy = world.Instantiate(t, {1, 2, 3}, engine::Identity());
  EXPECT_EQ(copy.name, "Crate");
  EXPECT_EQ(copy.tag, "Box");
  EXPECT_EQ(copy.transform().position(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(childrenSeenAtAwake, 1);
  EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "lid.Awake", "lid.OnEnable"}));
}

TEST(ComponentMoments, DisablingAComponentStopsItsUpdatesButNotItsObject) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  auto& rec = world.CreateObject("a").AddComponent<MomentRecorder>(j);
  world.Frame(0.02);
  rec.SetEnabled(false);
  world.Frame(0.02);
  rec.SetEnabled(true);
  world.Frame(0.02);
  EXPECT_EQ(rec.updates, 2);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable"}));
}

TEST(ComponentMoments, ObjectsMadeDuringAWalkStartNextFrameAndAreNotUpdatedTwice) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  MomentRecorder* made = nullptr;
  world.CreateObject("spawner").AddComponent<OnUpdate>([&] {
    made = &world.CreateObject("child").AddComponent<MomentRecorder>(j);
  });
  world.Frame(0.02);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->updates, 0);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
  world.Frame(0.02);
  EXPECT_EQ(made->updates, 1);
}

TEST(ComponentMoments, DestructionDuringAWalkIsSafeAndDeferred) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  bool armed = false;
  engine::Ref<GameObject> ref;
  // the destroyer is first in the walk, so the victim would be updated right after it
  world.CreateObject("destroyer").AddComponent<OnUpdate>([] {});
  auto& destroyer = *world.Find("destroyer")->GetComponent<OnUpdate>();
  GameObject& victim = world.CreateObject("victim");
  auto& rec = victim.AddComponent<MomentRecorder>(j);
  ref = victim;
  world.Frame(0.02);
  ASSERT_EQ(rec.updates, 1);
  destroyer.f = [&] {
    armed = true;
    world.Destroy(victim);
    EXPECT_FALSE(ref) << "a reference reads empty as soon as destruction is asked for";
    EXPECT_EQ(j.back(), "OnDisable");
  };
  world.Frame(0.02);
  ASSERT_TRUE(armed);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(world.Find("victim"), nullptr);
}

TEST(ComponentMoments, DelayedDestructionWaitsItsTime) {
  World world(QuietWorld());
  GameObject& o = world.CreateObject("o");
  engine::Ref<GameObject> ref(o);
  world.Destroy(o, 0.5f);
  for (int i = 0; i < 24; ++i) world.Frame(0.02);
  EXPECT_TRUE(ref) << "0.48 s in";
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_FALSE(ref);
}

TEST(ComponentMoments, DestroyingAParentRunsChildMomentsAndEmptiesChildReferences) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  GameObject& parent = world.CreateObject("p");
  GameObject& child = world.CreateObject("c", &parent);
  child.AddComponent<MomentRecorder>(j, "c");
  engine::Ref<GameObject> childRef(child);
  world.Destroy(parent);
  world.FlushDestroyed();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(world.Find("c"), nullptr);
}

TEST(ComponentMoments, FixedUpdateRunsOncePerFixedStep) {
  Journal j;  // outlives the world, whose end still writes moments into it
  World world(QuietWorld());
  auto& rec = world.CreateObject("a").AddComponent<MomentRecorder>(j);
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);  // one second of 0.02 s steps
  EXPECT_EQ(rec.fixedUpdates, 50);
}

// A type that leaves a moment as the engine's is passed over for that moment only: the other
// one still comes every time, to it and to every other type beside it.
TEST(ComponentMoments, AMomentLeftAsTheEnginesIsSkippedAloneAndNoOtherOne) {
  struct FramesOnly : engine::Component {
    int n = 0;
    void Update() override { ++n; }
  };
  struct StepsOnly : engine::Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  struct Neither : engine::Component {};
  World world(QuietWorld());
  auto& o = world.CreateObject("a");
  o.AddComponent<Neither>();
  auto& frames = o.AddComponent<FramesOnly>();
  auto& steps = o.AddComponent<StepsOnly>();
  o.AddComponent<Neither>();
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(frames.n, 60);
  EXPECT_EQ(steps.n, 50);
  // a second object of each type, made later, is not passed over for what it does do
  auto& later = world.CreateObject("b");
  auto& frames2 = later.AddComponent<FramesOnly>();
  auto& steps2 = later.AddComponent<StepsOnly>();
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(frames2.n, 60);
  EXPECT_EQ(steps2.n, 50);
}

TEST(ComponentMoments, SceneLoadKeepsOnlySurvivors) {
  World world(QuietWorld());
  GameObject& keep = world.CreateObject("keep");
  keep.DontDestroyOnLoad();
  world.CreateObject("drop");
  bool built = false;
  world.LoadScene([&](World& w) {
    built = true;
    w.CreateObject("fresh");
  });
  EXPECT_TRUE(built);
  EXPECT_NE(world.Find("keep"), nullptr);
  EXPECT_EQ(world.Find("drop"), nullptr);
  EXPECT_NE(world.Find("fresh"), nullptr);
}

TEST(ComponentMoments, FindSeesOnlyActiveObjects) {
  World world(QuietWorld());
  struct Marker : engine::Component {};
  GameObject& a = world.CreateObject("a");
  a.AddComponent<Marker>();
  a.tag = "Player";
  EXPECT_EQ(world.FindObjectOfType<Marker>(), a.GetComponent<Marker>());
  EXPECT_EQ(world.FindWithTag("Player"), &a);
  a.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(world.Find("a"), nullptr);
}

TEST(ComponentMoments, WorldEndEmptiesEveryReference) {
  engine::Ref<GameObject> ref;
  {
    World world(QuietWorld());
    ref = world.CreateObject("a");
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

}  // namespace

namespace {

TEST(ComponentMoments, AFreedObjectsSlotTakenByANewObjectKeepsTheNewReferenceAlive) {
  World world(QuietWorld());
  GameObject& old = world.CreateObject("old");
  world.Destroy(old);  // its slot is free from here, though the object is freed only later
  GameObject& fresh = world.CreateObject("fresh");
  engine::Ref<GameObject> ref(fresh);
  world.FlushDestroyed();
  EXPECT_TRUE(ref) << "freeing the old object must not free the slot again under the new one";
  EXPECT_EQ(ref.Get(), &fresh);
}

}  // namespace

namespace {

// Switches a child off, or destroys it, from its own OnDisable, as pooled track pieces do.
class OnDisableDo : public engine::Component {
 public:
  explicit OnDisableDo(std::function<void()> f) : f(std::move(f)) {}
  void OnDisable() override {
    if (f) f();
  }
  std::function<void()> f;
};

TEST(ComponentMoments, ChildrenChangedByAParentsOnDisableStillLeaveTheFrame) {
  const struct {
    const char* name;
    bool destroy;
  } cases[] = {{"switched off", false}, {"destroyed", true}};
  for (const auto& c : cases) {
    Journal j;
    World world(QuietWorld());
    GameObject& module = world.CreateObject("module");
    GameObject& piece = world.CreateObject("piece", &module);
    auto& rec = piece.AddComponent<MomentRecorder>(j);
    module.AddComponent<OnDisableDo>([&] {
      if (c.destroy) world.Destroy(piece);
      else piece.SetActive(false);
    });
    world.Frame(0.02);
    module.SetActive(false);
    EXPECT_EQ(j.back(), "OnDisable") << c.name;
    EXPECT_EQ(world.liveComponentCount(), 0u) << c.name;
    world.Frame(0.02);  // nothing freed or switched off may be walked
    if (!c.destroy) {
      EXPECT_EQ(rec.updates, 1) << c.name;
    }
  }
}

}  // namespace

namespace {
// One that keeps Update, FixedUpdate or both; what it leaves stays the engine's.
struct Ticks : engine::Component {
  Journal* j;
  std::string name;
  Ticks(Journal* j, std::string n) : j(j), name(std::move(n)) {}
};
struct UpdateOnly : Ticks {
  using Ticks::Ticks;
  void Update() override { j->push_back(name + ".U"); }
};
struct FixedOnly : Ticks {
  using Ticks::Ticks;
  void FixedUpdate() override { j->push_back(name + ".F"); }
};
struct Both : Ticks {
  using Ticks::Ticks;
  void Update() override { j->push_back(name + ".U"); }
  void FixedUpdate() override { j->push_back(name + ".F"); }
};
}  // namespace

// Each moment calls those that keep it in the order they became live, whatever the others do;
// one switched off and on again goes last, and one leaving a moment still gets the other.
TEST(ComponentMoments, EachMomentCallsItsOwnInTheOrderTheyBecameLive) {
  Journal j;
  World world(QuietWorld());
  GameObject& a = world.CreateObject("a");
  a.AddComponent<Both>(&j, "a");
  world.CreateObject("b").AddComponent<UpdateOnly>(&j, "b");
  world.CreateObject("c").AddComponent<FixedOnly>(&j, "c");
  world.CreateObject("quiet").AddComponent<engine::Component>();
  world.CreateObject("d").AddComponent<Both>(&j, "d");
  const double step = world.clock().fixedDeltaTime;  // one physics step a frame
  for (int frame = 0; frame < 2; ++frame) {
    world.Frame(step);
    EXPECT_EQ(j, (Journal{"a.F", "c.F", "d.F", "a.U", "b.U", "d.U"})) << "frame " << frame;
    j.clear();
  }
  a.SetActive(false);
  a.SetActive(true);
  world.Frame(step);
  EXPECT_EQ(j, (Journal{"c.F", "d.F", "a.F", "b.U", "d.U", "a.U"}));
  EXPECT_EQ(world.liveComponentCount(), 5u);
}

namespace {
// Neighbours of one type are called together; what one does to the others in the middle of
// that must still count.
struct SameKind : engine::Component {
  Journal* j;
  std::string name;
  std::function<void()> then;
  SameKind(Journal* j, std::string n) : j(j), name(std::move(n)) {}
  void Update() override {
    j->push_back(name);
    if (then) std::exchange(then, nullptr)();
  }
};
// Its override is out of the engine's reach by name, so it is called through the virtual.
class Hidden : public engine::Component {
 public:
  explicit Hidden(Journal* j) : j(j) {}

 private:
  void Update() override { j->push_back("hidden"); }
  Journal* j;
};
}  // namespace

TEST(ComponentMoments, ARunOfOneTypeSeesTheChangesItsOwnMembersMake) {
  Journal j;
  World world(QuietWorld());
  auto& a = world.CreateObject("a").AddComponent<SameKind>(&j, "a");
  auto& b = world.CreateObject("b").AddComponent<SameKind>(&j, "b");
  world.CreateObject("c").AddComponent<SameKind>(&j, "c");
  world.CreateObject("h").AddComponent<Hidden>(&j);
  world.CreateObject("d").AddComponent<SameKind>(&j, "d");
  world.Frame(0.02);
  EXPECT_EQ(j, (Journal{"a", "b", "c", "hidden", "d"}));
  j.clear();
  // a switches off b, the next one of its run, and makes another of its kind
  a.then = [&] {
    b.SetEnabled(false);
    world.CreateObject("e").AddComponent<SameKind>(&j, "e");
  };
  world.Frame(0.02);
  EXPECT_EQ(j, (Journal{"a", "c", "hidden", "d"})) << "b is passed over, e waits for its start";
  j.clear();
  b.SetEnabled(true);
  world.Frame(0.02);
  EXPECT_EQ(j, (Journal{"a", "c", "hidden", "d", "e", "b"}));
}
