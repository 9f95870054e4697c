// Light brighter than the screen shows keeps its hue: a glowing gold reads gold, not lemon, and
// a glowing cyan reads cyan, not white, where each channel clipping on its own would flatten
// both; a dim colour is drawn as before.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/OffscreenGl.h"
#include "support/TestWorld.h"

namespace {

constexpr int kSize = 48;

TEST(ToneMap, BrightColoursKeepTheirHueAndDimOnesStayAsTheyWere) {
  OffscreenGl gl;
  ASSERT_TRUE(gl.Start(kSize, kSize)) << gl.error;

  struct Case {
    const char* what;
    engine::Vec4 emission;  // sRGB, on a black body so the glow alone shows
    int minR, maxR, minG, maxG, minB, maxB;
  };
  const Case cases[] = {
      // clipped channel by channel these were (255, 255, 40) and (95, 255, 255)
      {"bright gold", {1.0f, 0.85f, 0.1f, 1}, 245, 255, 170, 235, 0, 90},
      {"bright cyan", {0.3f, 0.9f, 1.0f, 1}, 40, 140, 190, 240, 245, 255},
      // under the knee: emission times 1.6 in linear light, no more
      {"dim red", {0.5f, 0.1f, 0.1f, 1}, 150, 175, 0, 50, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world(QuietWorld());
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0, 1, -2.5f});
    camera.AddComponent<engine::Camera>();
    engine::GameObject& box = world.CreateObject("Box");
    box.transform().SetLocalPosition({0, 1, 0});
    auto& mesh = box.AddComponent<engine::MeshRenderer>();
    mesh.material().color = {0, 0, 0, 1};
    mesh.material().emissionColor = c.emission;
    mesh.material().EnableKeyword("_EMISSION");
    gl.renderer->Draw(world, kSize, kSize);
    gl.Read();
    const uint8_t* p = gl.At(kSize / 2, kSize / 2);
    EXPECT_TRUE(p[0] >= c.minR && p[0] <= c.maxR && p[1] >= c.minG && p[1] <= c.maxG && p[2] >= c.minB && p[2] <= c.maxB)
        << static_cast<int>(p[0]) << ", " << static_cast<int>(p[1]) << ", " << static_cast<int>(p[2]);
  }
}

}  // namespace
