#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Timeline;
using engine::TimelinePlayer;
using engine::World;

namespace {

// Receives the sequence's calls and writes down when each came.
class Receiver : public engine::Component {
 public:
  // the calls go into a list the test owns, which outlives a receiver that destroys itself
  explicit Receiver(std::vector<std::string>& journal) : calls(journal) {
    for (const char* name : {"A", "B", "C"})
      RegisterMethod(name, [this, name] { this->calls.push_back(std::string(name) + "@" + Frame()); });
    RegisterMethod("Hide", [this] { gameObject().SetActive(false); });
    RegisterMethod("Vanish", [this] { world().Destroy(gameObject()); });
  }
  std::string Frame() const { return std::to_string(world().clock().frameCount()); }
  std::vector<std::string>& calls;
};

struct Fixture {
  std::vector<std::string> calls;
  World world{QuietWorld()};
  GameObject& object = world.CreateObject("Boss");
  Receiver& receiver = object.AddComponent<Receiver>(calls);
  TimelinePlayer& player = object.AddComponent<TimelinePlayer>();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1);
  }
};

}  // namespace

TEST(TimelinePlayer, CallsEachSignalOnceInTimeOrderWhenItsMomentHasCome) {
  Fixture f;
  f.player.timeline.AddSignal(0.3f, "B").AddSignal(0.0f, "A").AddSignal(0.3f, "C");
  f.Frames(1);  // frame 1: nothing plays until the copy starts it
  EXPECT_TRUE(f.calls.empty());
  f.player.Play();  // time 0 is called at once
  EXPECT_EQ(f.calls, (std::vector<std::string>{"A@1"}));
  f.Frames(5);
  // 0.3 s after the start: frame 4; equal moments keep the order they were added in
  EXPECT_EQ(f.calls, (std::vector<std::string>{"A@1", "B@4", "C@4"}));
  EXPECT_FALSE(f.player.isPlaying());
}

TEST(TimelinePlayer, PlayingAgainStartsFromTheBeginning) {
  Fixture f;
  f.player.timeline.AddSignal(0.2f, "A");
  f.player.Play();
  f.Frames(3);
  f.player.Play();
  f.Frames(3);
  EXPECT_EQ(f.calls.size(), 2u);
}

TEST(TimelinePlayer, ClipsPoseTheObjectAndHoldTheirEnds) {
  Fixture f;
  engine::Motion rise;
  rise.duration = 0.5f;
  rise.apply = [](GameObject& root, float s) {
    engine::Vec3 at = root.transform().localPosition();
    at.y = s * 2;
    root.transform().SetLocalPosition(at);
  };
  f.player.timeline.AddClip(0.2f, rise);
  EXPECT_FLOAT_EQ(f.player.timeline.duration, 0.7f);
  f.player.Play();
  EXPECT_FLOAT_EQ(f.object.transform().localPosition().y, 0);  // before its span: the first pose
  f.Frames(4);                                               // 0.4 s: 0.2 into the clip
  EXPECT_NEAR(f.object.transform().localPosition().y, 0.4f, 1e-5);
  f.Frames(6);
  EXPECT_NEAR(f.object.transform().localPosition().y, 1.0f, 1e-5);  // held at its end
  EXPECT_FALSE(f.player.isPlaying());
}

TEST(TimelinePlayer, StopsWhenASignalTakesItsObjectAway) {
  struct Case {
    const char* method;
  };
  for (const Case c : {Case{"Hide"}, Case{"Vanish"}}) {
    Fixture f;
    f.player.timeline.AddSignal(0.1f, c.method).AddSignal(0.1f, "A").AddSignal(0.2f, "B");
    f.player.Play();
    f.Frames(4);
    EXPECT_TRUE(f.calls.empty()) << c.method;
  }
}

TEST(TimelinePlayer, DeactivationStopsTheSequence) {
  Fixture f;
  f.player.timeline.AddSignal(0.3f, "A");
  f.player.Play();
  f.Frames(1);
  f.object.SetActive(false);
  f.object.SetActive(true);
  f.Frames(5);
  EXPECT_TRUE(f.calls.empty());
}

TEST(TimelinePlayer, AMissingMethodIsLoggedAndTheRestStillPlays) {
  Fixture f;
  f.player.timeline.AddSignal(0.1f, "Nope").AddSignal(0.1f, "A");
  f.player.Play();
  f.Frames(2);
  EXPECT_TRUE(f.world.log().Contains("Nope"));
  EXPECT_EQ(f.calls.size(), 1u);
}
