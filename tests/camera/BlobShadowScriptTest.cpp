/*
 * Places a shadow object under an owner through BlobShadowScript, in a small world of box floors.
 * Each test builds a fresh Scene, lays its floors, moves the owner, runs one frame and reads the
 * shadow's transform. That frame does the placing, so floors and owner have to be set before it.
 */
#include <gtest/gtest.h>

#include "camera/BlobShadowScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

constexpr int kGroundLayer = 8;

// The world is declared first because the references after it are taken from it, in this order.
struct Scene {
  World world{QuietWorld()};
  GameObject& owner = world.CreateObject("Avatar");
  GameObject& shadow = world.CreateObject("Shadow");
  BlobShadowScript& blob = owner.AddComponent<BlobShadowScript>();

  Scene() {
    blob._parent = &shadow;
    blob._layerMask = engine::LayerMask::Of(kGroundLayer);
  }
  GameObject& Floor(Vec3 at, engine::Quat tilt, int layer = kGroundLayer) {
    GameObject& floor = world.CreateObject("Floor");
    floor.SetLayer(layer);
    floor.transform().SetPositionAndRotation(at, tilt);
    floor.AddComponent<engine::BoxCollider>().size = {10, 1, 10};
    return floor;
  }
};

// The tolerance is a hundredth of the shadow's 0.01 lift, so one lying exactly in the floor's face
// would fail.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST(BlobShadowScript, LiesJustAboveTheGroundAndTiltsWithIt) {
  Scene s;
  s.Floor({0, -0.5f, 0}, engine::Identity());  // top face at 0
  s.owner.transform().SetPosition({1, 3, 2});
  s.world.Frame(0.02);
  ExpectNear(s.shadow.transform().position(), {1, 0.01f, 2});
  ExpectNear(s.shadow.transform().up(), {0, 1, 0});

  Scene slope;
  slope.Floor({0, -0.5f, 0}, engine::Euler(20, 0, 0));
  slope.owner.transform().SetPosition({0, 3, 0});
  slope.world.Frame(0.02);
  ExpectNear(slope.shadow.transform().up(), engine::Euler(20, 0, 0) * engine::kUp);
}

TEST(BlobShadowScript, OverAGapItGoesOutOfSightUntilGroundIsFoundAgain) {
  Scene s;
  s.Floor({0, -0.5f, 0}, engine::Identity());
  s.Floor({0, -0.5f, 20}, engine::Identity(), 0);  // not ground for the shadow
  s.Floor({0, -150, 40}, engine::Identity());      // ground, but too far below
  // At z 20 only a layer 0 floor is below; at z 40 the ground's top is 152.5 under the owner. Both
  // send the shadow to one fixed spot, whatever the owner's z.
  for (float z : {20.0f, 40.0f}) {
    s.owner.transform().SetPosition({0, 3, z});
    s.world.Frame(0.02);
    ExpectNear(s.shadow.transform().position(), {0, 1000, 0});
  }
  s.owner.transform().SetPosition({0, 3, 0});
  s.world.Frame(0.02);
  ExpectNear(s.shadow.transform().position(), {0, 0.01f, 0});
}
