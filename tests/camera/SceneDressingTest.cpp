#include <gtest/gtest.h>

#include <algorithm>

#include "camera/ColorBackground.h"
#include "content/DressingContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

engine::WorldConfig Quiet() {
  engine::WorldConfig c;
  c.logToStderr = false;
  return c;
}

}  // namespace

TEST(SceneDressing, TheFogLayerIsFoundByItsTagAndTakesAColourOfItsList) {
  engine::World world(Quiet());
  content::AddDressingContent(world);
  engine::GameObject* fog = world.FindWithTag("FOG");
  ASSERT_NE(fog, nullptr);
  auto* tint = fog->GetComponent<ColorBackground>();
  ASSERT_NE(tint, nullptr);
  ASSERT_FALSE(tint->cor.empty());
  tint->FogColor();
  const engine::Vec4 c = fog->GetComponent<engine::MeshRenderer>()->material().color;
  EXPECT_NE(std::find(tint->cor.begin(), tint->cor.end(), c), tint->cor.end());
}

TEST(SceneDressing, TorchesFlareAndDieDownAgainAndAgain) {
  engine::World world(Quiet());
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
    if (flame->intensity > last + 0.2f) ++rises;  // the flame shown anew
    last = flame->intensity;
  }
  EXPECT_LT(low, 1.1f);
  EXPECT_GT(high, 1.5f);
  EXPECT_GE(rises, 4);  // two seconds of cycles of about a third of a second
}
