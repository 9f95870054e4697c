/*
 * Checks the fog, torches and avatar shadow as the content builders set them up, rather than with
 * fields filled in by hand. Each test makes its own world, has a builder fill it and looks the
 * objects up by tag, name or component. Behaviour over time is then seen by running frames and
 * reading the lights and transforms.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/ColorBackground.h"
#include "camera/FogFollowCamera.h"
#include "content/DressingContent.h"
#include "content/GameScene.h"
#include "content/SceneParts.h"
#include "content/TrackParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

TEST(SceneDressing, TheFogLayerIsFoundByItsTagAndTakesAColourOfItsList) {
  engine::World world(QuietWorld());
  content::AddDressingContent(world);
  engine::GameObject* fog = world.FindWithTag("FOG");
  ASSERT_NE(fog, nullptr);
  auto* tint = fog->GetComponent<ColorBackground>();
  ASSERT_NE(tint, nullptr);
  ASSERT_FALSE(tint->cor.empty());
  // The colour is read back from the fog object's own renderer and compared exactly, so the chosen
  // entry has to arrive there unchanged, alpha included.
  tint->FogColor();
  const engine::Vec4 c = fog->GetComponent<engine::MeshRenderer>()->material().color;
  EXPECT_NE(std::find(tint->cor.begin(), tint->cor.end(), c), tint->cor.end());
}

TEST(SceneDressing, TorchesFlareAndDieDownAgainAndAgain) {
  engine::World world(QuietWorld());
  content::AddDressingContent(world);
  engine::GameObject* hall = world.Find("Torches");
  ASSERT_NE(hall, nullptr);
  engine::Light* flame = hall->GetChild(0).GetComponentInChildren<engine::Light>();
  ASSERT_NE(flame, nullptr);
  float low = 10, high = 0;
  int rises = 0;
  float last = flame->intensity;
  for (int i = 0; i < 120; ++i) {
    world.Frame(1.0 / 60);
    low = std::min(low, flame->intensity);
    high = std::max(high, flame->intensity);
    // Only a jump of more than 0.2 between two neighbouring frames counts, so a slow brightening
    // is no rise. Two seconds hold about six cycles, and asking for four leaves room for a late
    // start.
    if (flame->intensity > last + 0.2f) ++rises;  // the flame shown anew
    last = flame->intensity;
  }
  EXPECT_LT(low, 1.1f);
  EXPECT_GT(high, 1.5f);
  EXPECT_GE(rises, 4);  // two seconds of cycles of about a third of a second
}

TEST(SceneDressing, InTheBuiltSceneTheFogLayerHangsUnderTheMainCamera) {
  engine::World world(QuietWorld());
  content::BuildGameScene(world);
  engine::GameObject* fog = world.FindWithTag("FOG");
  ASSERT_NE(fog, nullptr);
  auto* follow = fog->GetComponent<FogFollowCamera>();
  ASSERT_NE(follow, nullptr);
  engine::GameObject* camera = world.Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(follow->cam.Get(), camera);
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
  const engine::Vec3 at = camera->transform().position();
  // Offset.y is subtracted, so a positive value hangs the layer below the camera. The camera's
  // place is read after the last frame and compared exactly: a fog moved before the camera's own
  // move in that frame would lag and fail.
  EXPECT_EQ(fog->transform().position(), engine::Vec3(at.x + follow->Offset.x, at.y - follow->Offset.y, at.z + follow->Offset.z));
}

TEST(SceneDressing, AnAvatarsShadowLiesOnTheFloorUnderItAndLeavesOverAGap) {
  engine::World world(QuietWorld());
  content::AddAvatarContent(world);
  engine::GameObject& floor = world.CreateObject("Floor");
  // The shadow finds only floors whose layer is in its mask, so a floor left on another layer
  // would count as a gap.
  floor.SetLayer(content::kLayerGround);
  floor.transform().SetPosition({0, -0.5f, 0});  // top face at 0, from z -5 to 5
  floor.AddComponent<engine::BoxCollider>().size = {10, 1, 10};
  engine::GameObject& avatar =
      world.Instantiate(*world.templates().Find("Knight"), {1, 0, 2}, engine::Identity());
  engine::GameObject* blot = avatar.FindChild("BlobShadow");
  ASSERT_NE(blot, nullptr);
  world.Frame(0.02);
  const engine::Vec3 on = blot->transform().position();
  EXPECT_NEAR(on.x, 1, 1e-4);
  EXPECT_NEAR(on.y, 0.01f, 1e-4);
  EXPECT_NEAR(on.z, 2, 1e-4);

  avatar.transform().SetPosition({1, 0, 20});  // past the floor's end
  world.Frame(0.02);
  EXPECT_GT(blot->transform().position().y, 100);
}

// The haze keeps to the vault's palette: every tone the fog may take lies on the way from deep
// indigo #1a1530 to violet #2e2350.
TEST(SceneDressing, EveryFogToneLiesBetweenIndigoAndViolet) {
  engine::World world(QuietWorld());
  content::AddDressingContent(world);
  const auto& tones = world.FindWithTag("FOG")->GetComponent<ColorBackground>()->cor;
  const engine::Vec3 indigo{0x1a / 255.0f, 0x15 / 255.0f, 0x30 / 255.0f}, violet{0x2e / 255.0f, 0x23 / 255.0f, 0x50 / 255.0f};
  const engine::Vec3 way = violet - indigo;
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(tones.empty());
  for (const engine::Vec4& tone : tones) {
    const engine::Vec3 c{tone.r, tone.g, tone.b};
    // How far along the way the tone lies: 0 at indigo, 1 at violet. The tone #241c40 is halfway
    // in each channel and gives 0.5.
    const float t = glm::dot(c - indigo, way) / glm::dot(way, way);
    EXPECT_GE(t, -0.02f) << c.r << " " << c.g << " " << c.b;
    EXPECT_LE(t, 1.02f) << c.r << " " << c.g << " " << c.b;
    // The range of t alone would let through a tone far off to the side, so its distance from the
    // nearest point of the line is held under 0.01, about two and a half steps of an 8-bit
    // channel.
    EXPECT_LT(glm::length(c - (indigo + way * t)), 0.01f) << c.r << " " << c.g << " " << c.b;
  }
}
