// The masks drawn offscreen through surfaceless EGL: each pixel is exactly one kind's colour,
// a figure's mask stands where the camera sees it, and what is hidden or faded leaves none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/MaskPass.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "hosts/headless/OffscreenContext.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::MaskKind;
using engine::Vec3;

namespace {

constexpr int kW = 90, kH = 160;

// the fixture names its objects after what they are
MaskKind ByName(const GameObject& object, MaskKind parent) {
  if (object.name == "Runner") return MaskKind::Runner;
  if (object.name == "Spikes") return MaskKind::Hazard;
  if (object.name == "Coin") return MaskKind::Pickup;
  if (object.name == "Floor" || object.name == "Wall") return MaskKind::Track;
  return parent;
}

struct MaskFixture : testing::Test {
  hosts::OffscreenContext context;
  std::unique_ptr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::MaskPass> mask;
  std::vector<uint8_t> pixels;
  engine::World world{QuietWorld()};
  GameObject& camera = world.CreateObject("Main Camera");

  void SetUp() override {
    std::string error;
    if (!context.Create(error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    target = std::make_unique<engine::OffscreenTarget>();
    mask = std::make_unique<engine::MaskPass>();
    ASSERT_TRUE(target->Create(kW, kH, 0, error) && mask->Init(error)) << error;
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>().fieldOfView = 60;
    camera.transform().SetPositionAndRotation({0, 3, -5}, engine::LookRotation(glm::normalize(Vec3{0, -2, 5})));
  }
  void TearDown() override {
    mask.reset();
    target.reset();
  }
  GameObject& Box(const char* name, const Vec3& at, const Vec3& size, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform().SetLocalPosition(at);
    o.AddComponent<engine::MeshRenderer>().size = size;
    return o;
  }
  void Draw() {
    target->Bind();
    mask->Draw(world, kW, kH, ByName);
    target->Read(pixels);
  }
  // pixels of the kind, and their centre, in pixels from the top-left
  int Count(MaskKind kind, float* cx = nullptr, float* cy = nullptr) const {
    const Vec3 c = engine::MaskPass::Colour(kind) * 255.0f;
    int n = 0;
    float sx = 0, sy = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
        if (p[0] == c.r && p[1] == c.g && p[2] == c.b) {
          ++n;
          sx += static_cast<float>(x) + 0.5f;
          sy += static_cast<float>(y) + 0.5f;
        }
      }
    if (cx && n) *cx = sx / static_cast<float>(n);
    if (cy && n) *cy = sy / static_cast<float>(n);
    return n;
  }
};

}  // namespace

TEST_F(MaskFixture, EveryPixelIsOneKindsColourAndTheRunnerStandsWhereTheCameraSeesIt) {
  Box("Floor", {0, -0.2f, 5}, {4.5f, 0.4f, 12});
  // the runner off the centre line, with an arm that is the runner's too
  GameObject& runner = Box("Runner", {0.8f, 0.8f, 1.5f}, {0.5f, 1.6f, 0.4f});
  Box("Arm", {0.35f, 0, 0}, {0.2f, 0.8f, 0.2f}, &runner);
  Box("Spikes", {-1.5f, 0.2f, 4}, {1.2f, 0.4f, 0.6f});
  Box("Coin", {0, 1, 6}, {0.5f, 0.5f, 0.1f});
  Box("Torch", {2.2f, 2, 3}, {0.2f, 0.6f, 0.2f});  // neither track nor anything named: black
  Draw();
  int all = 0;
  for (MaskKind k : {MaskKind::Other, MaskKind::Runner, MaskKind::Hazard, MaskKind::Pickup, MaskKind::Track})
    all += Count(k);
  EXPECT_EQ(all, kW * kH);  // edges too: no blend of two colours anywhere
  EXPECT_GT(Count(MaskKind::Hazard), 10);
  EXPECT_GT(Count(MaskKind::Pickup), 3);
  EXPECT_GT(Count(MaskKind::Track), kW * kH / 4);

  // the runner's pixels gather round where the camera puts its middle
  float cx = 0, cy = 0;
  ASSERT_GT(Count(MaskKind::Runner, &cx, &cy), 50);
  const engine::CameraView view = engine::CameraView::Make(camera.transform().position(), camera.transform().rotation(),
                                                           60, static_cast<float>(kW) / kH, 0.1f, 120);
  Vec3 screen;
  ASSERT_TRUE(view.WorldToScreen({0.9f, 0.8f, 1.5f}, kW, kH, screen));  // its middle, the arm counted
  EXPECT_NEAR(cx, screen.x, 2.5f);
  EXPECT_NEAR(cy, kH - screen.y, 2.5f);
}

TEST_F(MaskFixture, HiddenDisabledAndFadedShapesLeaveNoMask) {
  Box("Floor", {0, -0.2f, 5}, {4.5f, 0.4f, 12});
  GameObject& runner = Box("Runner", {0, 0.8f, 1.5f}, {0.5f, 1.6f, 0.4f});
  Draw();
  const int seen = Count(MaskKind::Runner);
  ASSERT_GT(seen, 50);

  GameObject& spikes = Box("Spikes", {0, 0.2f, 4}, {1.2f, 0.4f, 0.6f});
  Draw();
  ASSERT_GT(Count(MaskKind::Hazard), 10);
  spikes.SetActive(false);
  Draw();
  EXPECT_EQ(Count(MaskKind::Hazard), 0);
  spikes.SetActive(true);
  spikes.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(Count(MaskKind::Hazard), 0);

  // a wall the camera fades to see the runner through hides none of it
  GameObject& wall = Box("Wall", {0, 1.2f, -1}, {4, 2.4f, 0.3f});
  Draw();
  EXPECT_LT(Count(MaskKind::Runner), seen);
  wall.GetComponent<engine::MeshRenderer>()->material().color.a = 0.25f;
  Draw();
  EXPECT_EQ(Count(MaskKind::Runner), seen);
  runner.SetActive(false);
  Draw();
  EXPECT_EQ(Count(MaskKind::Runner), 0);
}
