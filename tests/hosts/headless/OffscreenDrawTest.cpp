// The GL backend drawing into an offscreen framebuffer through surfaceless EGL, as the
// headless host and CI do with no display: what is hidden leaves no pixels, and the UI pass
// draws a list's batches over the frame within their scissors, with the atlas's coverage.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "support/OffscreenGl.h"
#include "support/TestWorld.h"

namespace {

constexpr int kSize = 64;

// the pixels of the frame read last that pass the test
template <class F>
int Count(const OffscreenGl& gl, F test) {
  int n = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (test(gl.At(x, y))) ++n;
  return n;
}

bool Red(const uint8_t* p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; }

TEST(OffscreenDraw, AHiddenObjectLeavesNoPixels) {
  OffscreenGl gl;
  ASSERT_TRUE(gl.Start(kSize, kSize)) << gl.error;
  engine::World world(QuietWorld());
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0, 1, -4});
  camera.AddComponent<engine::Camera>();
  engine::GameObject& holder = world.CreateObject("Holder");
  engine::GameObject& box = world.CreateObject("Box", &holder);
  box.transform().SetLocalPosition({0, 1, 0});
  auto& mesh = box.AddComponent<engine::MeshRenderer>();
  mesh.material().color = {1, 0.1f, 0.1f, 1};
  mesh.material().emissionColor = {1, 0.1f, 0.1f, 1};
  mesh.material().EnableKeyword("_EMISSION");

  auto draw = [&] {
    gl.renderer->Draw(world, kSize, kSize);
    gl.Read();
    return Count(gl, Red);
  };
  EXPECT_GT(draw(), 100);
  box.SetActive(false);
  EXPECT_EQ(draw(), 0);
  box.SetActive(true);
  holder.SetActive(false);  // hidden with what holds it
  EXPECT_EQ(draw(), 0);
  holder.SetActive(true);
  mesh.SetEnabled(false);
  EXPECT_EQ(draw(), 0);
}

void Quad(engine::UiDrawList& list, float x0, float y0, float x1, float y1, float u, float v, uint8_t r, uint8_t g,
          uint8_t b, uint8_t a) {
  const uint32_t base = static_cast<uint32_t>(list.vertices.size());
  for (int k = 0; k < 4; ++k)
    list.vertices.push_back({k == 1 || k == 2 ? x1 : x0, k >= 2 ? y1 : y0, u, v, r, g, b, a});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
}

TEST(OffscreenDraw, TheUiPassDrawsEachBatchWithinItsScissorAndTheAtlasCoverage) {
  OffscreenGl gl;
  ASSERT_TRUE(gl.Start(kSize, kSize)) << gl.error;
  engine::World world(QuietWorld());  // no camera: the 3D frame is only the background
  // a 2x1 atlas: texel 0 fully covered, texel 1 not at all
  engine::UiAtlas atlas;
  atlas.width = 2;
  atlas.height = 1;
  atlas.pixels = {255, 0};
  atlas.generation = 1;
  engine::UiDrawList list;
  list.atlas = &atlas;
  list.screenWidth = kSize;
  list.screenHeight = kSize;
  // batch 1: a green square at the bottom-left, opaque
  Quad(list, 4, 4, 20, 20, 0.25f, 0.5f, 0, 255, 0, 255);
  list.batches.push_back({0, 6, 0, 0, 0, 0});
  // batch 2: a blue band over the whole width, clipped to x in [40, 56)
  Quad(list, 0, 40, 64, 50, 0.25f, 0.5f, 0, 0, 255, 255);
  list.batches.push_back({6, 6, 40, 0, 16, 64});
  // batch 3: a white square drawn with the uncovered texel: it leaves nothing
  Quad(list, 30, 4, 40, 14, 0.75f, 0.5f, 255, 255, 255, 255);
  list.batches.push_back({12, 6, 0, 0, 0, 0});

  gl.renderer->Draw(world, kSize, kSize);
  gl.renderer->DrawUi(list);
  gl.Read();
  const uint8_t* green = gl.At(10, kSize - 1 - 10);  // the UI's origin is at the bottom-left
  EXPECT_GT(green[1], 240);
  EXPECT_LT(green[0], 20);
  const uint8_t* blue = gl.At(48, kSize - 1 - 45);
  EXPECT_GT(blue[2], 240);
  const uint8_t* clipped = gl.At(20, kSize - 1 - 45);
  EXPECT_LT(clipped[2], 200);  // outside the scissor: the background shows
  const uint8_t* uncovered = gl.At(35, kSize - 1 - 8);
  EXPECT_LT(uncovered[0], 200);
  EXPECT_EQ(gl.renderer->stats().drawCalls, 1u + 3u);  // the background, then the three batches

  // the atlas changes: the pass takes the new pixels, and the white square shows
  atlas.pixels = {255, 255};
  atlas.generation = 2;
  gl.renderer->Draw(world, kSize, kSize);
  gl.renderer->DrawUi(list);
  gl.Read();
  EXPECT_GT(gl.At(35, kSize - 1 - 8)[0], 240);
}

}  // namespace
