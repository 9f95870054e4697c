#include <gtest/gtest.h>

#include <cstring>

#include "content/FarAnimators.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A module with a spinning piece whose pose is its time's alone, culled while far, beside a
// twin whose piece always spins: wherever the module stands, once it could be seen its piece
// shows the twin's very pose.
struct FarScene {
  engine::World world{QuietWorld()};
  GameObject& eye = world.CreateObject("Camera");
  GameObject& module = world.CreateObject("m_1_1");
  GameObject& twin = world.CreateObject("twin");
  engine::Animator* spun = nullptr;
  engine::Animator* always = nullptr;

  FarScene() {
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>().farClip = 50;
    spun = &Spinner(module, engine::Animator::CullingMode::CullUpdateTransforms);
    module.AddComponent<content::FarAnimators>();
    always = &Spinner(twin, engine::Animator::CullingMode::AlwaysAnimate);
  }
  static engine::Animator& Spinner(GameObject& root, engine::Animator::CullingMode mode) {
    GameObject& piece = root.world().CreateObject("Coin", &root);
    engine::Motion spin;
    spin.duration = 1.6f;
    spin.loop = true;
    spin.apply = [](GameObject& o, float s) { o.transform().SetLocalRotation(engine::Euler(0, 225.0f * s, 0)); };
    engine::AnimatorController c;
    c.AddState("Spin", spin);
    auto& anim = piece.AddComponent<engine::Animator>();
    anim.SetController(std::move(c));
    anim.cullingMode = mode;
    return anim;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  bool SamePose() const {
    const engine::Quat a = spun->gameObject().transform().localRotation();
    const engine::Quat b = always->gameObject().transform().localRotation();
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

TEST(FarAnimators, APieceNoOneCanSeeStopsAndShowsItsTimesPoseOnceItCouldBeSeen) {
  const struct {
    const char* where;
    Vec3 at;
    bool culled;
  } cases[] = {
      {"in front, within the far clip", {0, 0, 40}, false},
      {"beside the lens", {30, 0, 0}, false},
      {"beyond the far clip and the pieces' reach", {0, 0, 70}, true},
      {"wholly behind the lens", {0, 0, -20}, true},
      {"just behind, within the pieces' reach", {0, 0, -5}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    FarScene s;
    s.module.transform().SetPosition(c.at);
    s.Frames(30);
    EXPECT_EQ(s.spun->culled(), c.culled);
    EXPECT_EQ(s.SamePose(), !c.culled);
    // brought into view: posed at once, then in step with its twin frame after frame
    s.module.transform().SetPosition({0, 0, 10});
    s.Frames(1);
    EXPECT_FALSE(s.spun->culled());
    for (int i = 0; i < 20; ++i) {
      EXPECT_TRUE(s.SamePose()) << "frame " << i;
      s.Frames(1);
    }
  }
}

// An animator that must always show its pose is never held back, however far.
TEST(FarAnimators, LeavesAnimatorsThatAlwaysAnimate) {
  FarScene s;
  s.spun->cullingMode = engine::Animator::CullingMode::AlwaysAnimate;
  s.module.transform().SetPosition({0, 0, 500});
  s.Frames(10);
  EXPECT_TRUE(s.SamePose());
}

}  // namespace
