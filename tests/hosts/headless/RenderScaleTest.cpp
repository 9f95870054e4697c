// The 3D scene drawn below full scale into a buffer of its own and stretched over the target,
// with the UI drawn over it at the target's full size: the scene keeps its place and share of
// the picture, the UI's edges stay on the target's own pixels, and the scale may change from
// one frame to the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "support/OffscreenGl.h"
#include "support/TestWorld.h"

namespace {

constexpr int kSize = 96;

struct ScaledScene {
  OffscreenGl gl;
  engine::World world{QuietWorld()};
  engine::UiAtlas atlas;
  engine::UiDrawList ui;

  bool Start() {
    if (!gl.Start(kSize, kSize)) return false;

    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0, 1, -4});
    camera.AddComponent<engine::Camera>();
    engine::GameObject& box = world.CreateObject("Box");
    box.transform().SetLocalPosition({0, 1, 0});
    auto& mesh = box.AddComponent<engine::MeshRenderer>();
    mesh.material().color = {1, 0.1f, 0.1f, 1};
    mesh.material().emissionColor = {1, 0.1f, 0.1f, 1};
    mesh.material().EnableKeyword("_EMISSION");

    // an opaque green bar whose edges fall between the scaled scene's pixels: x from 3 to 8,
    // y from 61 to 66 (from the bottom)
    atlas.width = atlas.height = 1;
    atlas.pixels = {255};
    atlas.generation = 1;
    ui.atlas = &atlas;
    ui.screenWidth = ui.screenHeight = kSize;
    for (int k = 0; k < 4; ++k)
      ui.vertices.push_back({k == 1 || k == 2 ? 8.0f : 3.0f, k >= 2 ? 66.0f : 61.0f, 0.5f, 0.5f, 0, 255, 0, 255});
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.batches.push_back({0, 6, 0, 0, 0, 0});
    return true;
  }
  void Draw(float scale) {
    gl.renderer->SetRenderScale(scale);
    gl.renderer->Draw(world, kSize, kSize);
    gl.renderer->DrawUi(ui);
    gl.Read();
  }
  // pixel (x, y) from the bottom-left, as the UI counts
  const uint8_t* At(int x, int y) const { return gl.At(x, kSize - 1 - y); }
  int Red() const {
    int n = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (At(x, y)[0] > 150 && At(x, y)[1] < 90) ++n;
    return n;
  }
  static bool Green(const uint8_t* p) { return p[1] > 240 && p[0] < 20; }
};

TEST(RenderScale, TheSceneStretchesOverTheTargetAndTheUiKeepsItsPixels) {
  ScaledScene s;
  ASSERT_TRUE(s.Start()) << s.gl.error;
  s.Draw(1);
  const int fullRed = s.Red();
  const std::vector<uint8_t> full = s.gl.pixels;
  const uint32_t draws = s.gl.renderer->stats().drawCalls;
  ASSERT_GT(fullRed, 300);

  for (const float scale : {0.5f, 0.37f}) {
    SCOPED_TRACE(scale);
    s.Draw(scale);
    EXPECT_FLOAT_EQ(s.gl.renderer->renderScale(), scale);
    // the box covers about the same share (its softened edge a little less), in the same place
    EXPECT_NEAR(s.Red(), fullRed, fullRed / 5);
    EXPECT_GT(s.At(kSize / 2, 57)[0], 150);
    // the bar's edges are the target's pixels, not the scene's
    EXPECT_TRUE(ScaledScene::Green(s.At(3, 61)));
    EXPECT_TRUE(ScaledScene::Green(s.At(7, 65)));
    EXPECT_FALSE(ScaledScene::Green(s.At(2, 63)));
    EXPECT_FALSE(ScaledScene::Green(s.At(8, 63)));
    EXPECT_FALSE(ScaledScene::Green(s.At(5, 66)));
    EXPECT_FALSE(ScaledScene::Green(s.At(5, 60)));
    EXPECT_EQ(s.gl.renderer->stats().drawCalls, draws);  // a stretch, not another draw
  }
  // back at full scale the frame is the very one drawn straight into the target
  s.Draw(1);
  EXPECT_EQ(s.gl.pixels, full);
}

TEST(RenderScale, AScaleOutOfRangeIsHeldToItsLimits) {
  struct Case {
    float asked, used;
  };
  for (const Case c : {Case{0.0f, engine::RenderBackend::kMinRenderScale}, Case{-3.0f, engine::RenderBackend::kMinRenderScale},
                       Case{1.7f, 1.0f}, Case{0.8f, 0.8f}}) {
    engine::Renderer renderer(std::make_unique<engine::NullBackend>());
    renderer.SetRenderScale(c.asked);
    EXPECT_FLOAT_EQ(renderer.renderScale(), c.used) << c.asked;
  }
  // a side never shrinks to nothing
  EXPECT_EQ(engine::RenderBackend::Scaled(1, 0.25f), 1);
  EXPECT_EQ(engine::RenderBackend::Scaled(1080, 0.5f), 540);
}

}  // namespace
