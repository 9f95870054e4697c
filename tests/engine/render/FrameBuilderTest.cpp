// Reading a scene into a frame: shapes of one mesh and shading merge into one batch whatever
// their colours, hidden ones are left out, the fog layer gives the frame its colour, the
// nearest lights are kept, and the null backend counts the calls the GL one makes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Fog.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ShapeMeshes.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Surface;

struct Scene {
  engine::World world{QuietWorld()};
  Scene() {
    GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0, 2, -6});
    camera.AddComponent<engine::Camera>();
  }
  GameObject& Shape(MeshShape shape, Surface surface, engine::Vec3 at, engine::Vec4 color = {1, 1, 1, 1}) {
    GameObject& o = world.CreateObject("Shape");
    o.transform().SetLocalPosition(at);
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.material().surface = surface;
    mesh.material().color = color;
    return o;
  }
  engine::RenderFrame Build() {
    engine::RenderFrame frame;
    builder.Build(world, 540, 960, frame);
    return frame;
  }
  engine::FrameBuilder builder;
};

TEST(FrameBuilder, ShapesOfOneMeshAndShadingMergeIntoOneBatch) {
  Scene s;
  for (int i = 0; i < 10; ++i)  // colours differ, the batch does not
    s.Shape(MeshShape::Box, Surface::Stone, {static_cast<float>(i % 3) - 1, 0, static_cast<float>(i)},
            {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1});
  s.Shape(MeshShape::Box, Surface::Timber, {0, 0, 3});
  s.Shape(MeshShape::Sphere, Surface::Stone, {1, 1, 3});
  s.Shape(MeshShape::Sphere, Surface::Stone, {-1, 1, 3});
  s.Shape(MeshShape::Plane, Surface::Shadow, {0, 0.01f, 2}, {0, 0, 0, 0.5f});

  const engine::RenderFrame frame = s.Build();
  ASSERT_EQ(frame.batches.size(), 4u);
  EXPECT_EQ(frame.instances.size(), 14u);
  uint32_t stones = 0;
  for (const engine::Batch& b : frame.batches) {
    if (b.shape == MeshShape::Box && b.surface == Surface::Stone) stones = b.count;
    EXPECT_LE(b.first + b.count, frame.instances.size());
  }
  EXPECT_EQ(stones, 10u);
  // what light passes through comes after every opaque batch
  EXPECT_EQ(frame.batches.back().pass, engine::RenderPass::Blend);
  EXPECT_EQ(frame.batches.back().surface, Surface::Shadow);

  engine::NullBackend counter;
  counter.Draw(frame);
  const auto& meshes = engine::ShapeMeshes::Shared();
  EXPECT_EQ(counter.stats().drawCalls, 4u + 1u);  // the batches and the background
  EXPECT_EQ(counter.stats().triangles, 11u * meshes.Triangles(MeshShape::Box) + 2u * meshes.Triangles(MeshShape::Sphere) +
                                           meshes.Triangles(MeshShape::Plane) + 1u);
}

// Opaque shapes go nearest the eye first, within a batch and batch by batch, so the depth
// test spares the shading of what they hide; blended ones keep the scene's order, as their
// blending depends on it.
TEST(FrameBuilder, OpaqueShapesComeNearestFirstAndBlendedOnesInTheScenesOrder) {
  Scene s;  // the eye at z -6, looking along +z
  const float stones[] = {9, 1, 5};
  for (float z : stones) s.Shape(MeshShape::Box, Surface::Stone, {0, 0, z});
  s.Shape(MeshShape::Box, Surface::Timber, {0, 0, -2});  // nearer than any stone
  s.Shape(MeshShape::Box, Surface::Plain, {0, 0, 4}, {1, 1, 1, 0.5f});
  s.Shape(MeshShape::Box, Surface::Plain, {0, 0, 0}, {1, 1, 1, 0.5f});

  const engine::RenderFrame frame = s.Build();
  ASSERT_EQ(frame.batches.size(), 3u);
  EXPECT_EQ(frame.batches[0].surface, Surface::Timber);
  EXPECT_EQ(frame.batches[1].surface, Surface::Stone);
  EXPECT_EQ(frame.batches[2].pass, engine::RenderPass::Blend);
  auto zOf = [&](const engine::Batch& b, uint32_t k) { return frame.instances[b.first + k].row2[3]; };
  ASSERT_EQ(frame.batches[1].count, 3u);
  EXPECT_EQ(zOf(frame.batches[1], 0), 1.0f);
  EXPECT_EQ(zOf(frame.batches[1], 1), 5.0f);
  EXPECT_EQ(zOf(frame.batches[1], 2), 9.0f);
  ASSERT_EQ(frame.batches[2].count, 2u);
  EXPECT_EQ(zOf(frame.batches[2], 0), 4.0f) << "blended shapes keep the order they were made in";
  EXPECT_EQ(zOf(frame.batches[2], 1), 0.0f);
  for (const engine::Batch& b : frame.batches) EXPECT_LE(b.first + b.count, frame.instances.size());
}

TEST(FrameBuilder, HiddenAndUnseenShapesAreLeftOut) {
  Scene s;
  GameObject& parent = s.Shape(MeshShape::Box, Surface::Plain, {0, 0, 2});
  GameObject& child = s.world.CreateObject("Child", &parent);
  child.AddComponent<engine::MeshRenderer>();
  s.Shape(MeshShape::Box, Surface::Plain, {0, 0, -20});  // behind the camera
  EXPECT_EQ(s.Build().instances.size(), 2u);
  parent.SetActive(false);
  EXPECT_EQ(s.Build().instances.size(), 0u);  // the child goes with it
  parent.SetActive(true);
  child.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(s.Build().instances.size(), 1u);
}

TEST(FrameBuilder, TheFogLayerGivesItsColourAndIsNotDrawn) {
  Scene s;
  GameObject& fog = s.Shape(MeshShape::Plane, Surface::Plain, {0, -4, 0}, {0.3f, 0.2f, 0.4f, 0.6f});
  fog.AddComponent<engine::Fog>();
  GameObject& second = s.Shape(MeshShape::Plane, Surface::Plain, {0, -5, 0}, {0.9f, 0.9f, 0.9f, 0.6f});
  second.AddComponent<engine::Fog>();
  engine::RenderFrame frame = s.Build();
  EXPECT_TRUE(frame.instances.empty());
  EXPECT_FLOAT_EQ(frame.fogColor.r, 0.3f) << "the first fog layer counts";
  EXPECT_FLOAT_EQ(frame.fogColor.b, 0.4f);

  // a game's tag means nothing to the renderer: a plane tagged so is drawn like any other
  s.Shape(MeshShape::Box, Surface::Plain, {0, 0, 3}).tag = "FOG";
  frame = s.Build();
  EXPECT_EQ(frame.instances.size(), 1u);
  EXPECT_FLOAT_EQ(frame.fogColor.r, 0.3f);
}

TEST(FrameBuilder, KeepsTheLightsNearestTheViewAndTheirFades) {
  Scene s;
  for (int i = 0; i < 8; ++i) {
    GameObject& torch = s.world.CreateObject("Torch");
    torch.transform().SetLocalPosition({0, 2, static_cast<float>(i * 10)});
    torch.AddComponent<engine::Light>().intensity = 1;
  }
  engine::RenderFrame frame = s.Build();
  ASSERT_EQ(frame.lightCount, engine::RenderFrame::kMaxLights);
  for (int i = 0; i < frame.lightCount; ++i) EXPECT_LE(frame.lights[i].position.z, 30.0f);
  // a light faded to nothing gives its place to the next
  std::vector<engine::Light*> lights;
  s.world.FindObjectsOfType(lights);
  lights[0]->intensity = 0;
  frame = s.Build();
  for (int i = 0; i < frame.lightCount; ++i) EXPECT_GT(frame.lights[i].position.z, 5.0f);
}

}  // namespace

// Which of the frame's lights an instance is shaded by: those whose range reaches some part of
// it, in the frame's order; one out of reach would add nothing anywhere on it.
TEST(FrameBuilder, EachShapeCarriesTheLightsThatReachIt) {
  struct Case {
    const char* what;
    engine::Vec3 at;    // a 1 m box
    engine::Vec3 size;  // its mesh's size
    std::vector<int> lit;  // the torches (by z order) that reach it
  };
  // torches at z = 0, 10, 20, 30, each of range 4
  const Case cases[] = {
      {"beside one", {0, 0, 10}, {1, 1, 1}, {1}},
      {"between two, out of both", {0, 0, 5}, {1, 1, 1}, {}},
      {"just inside a range by its corner", {0, 0, 14.3f}, {1, 1, 1}, {1}},
      {"long enough to reach three", {0, 0, 15}, {1, 1, 24}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.world.Find("Main Camera")->transform().SetLocalPosition({0, 2, -2});
    for (int i = 0; i < 4; ++i) {
      GameObject& torch = s.world.CreateObject("Torch");
      torch.transform().SetLocalPosition({0, 0, static_cast<float>(i * 10)});
      auto& light = torch.AddComponent<engine::Light>();
      light.intensity = 1;
      light.range = 4;
    }
    GameObject& box = s.Shape(MeshShape::Box, Surface::Stone, c.at);
    box.GetComponent<engine::MeshRenderer>()->size = c.size;
    const engine::RenderFrame frame = s.Build();
    ASSERT_EQ(frame.lightCount, 4);
    ASSERT_EQ(frame.instances.size(), 1u);
    const engine::InstanceData& d = frame.instances[0];
    std::vector<int> lit;
    for (int k = 0; k < d.lightCount(); ++k) lit.push_back(static_cast<int>(frame.lights[d.light(k)].position.z / 10));
    EXPECT_EQ(lit, c.lit);
  }
}

// The shading reads colours as linear light; a crack rides in the fraction beside the lights.
TEST(FrameBuilder, ColoursGoOutLinearAndTheCrackKeepsItsShare) {
  Scene s;
  GameObject& box = s.Shape(MeshShape::Box, Surface::Stone, {0, 0, 3}, {0.5f, 1.0f, 0.0f, 0.7f});
  box.GetComponent<engine::MeshRenderer>()->material().crack = 0.6f;
  const engine::RenderFrame frame = s.Build();
  ASSERT_EQ(frame.instances.size(), 1u);
  const engine::InstanceData& d = frame.instances[0];
  EXPECT_NEAR(d.color[0], std::pow(0.5f, 2.2f), 1e-6f);
  EXPECT_FLOAT_EQ(d.color[1], 1.0f);
  EXPECT_FLOAT_EQ(d.color[2], 0.0f);
  EXPECT_FLOAT_EQ(d.color[3], 0.7f);  // alpha is coverage, not a colour
  EXPECT_EQ(d.lightCount(), 0);
  EXPECT_NEAR(2.0f * (d.size[3] - std::floor(d.size[3])), 0.6f, 1e-4f);
}
