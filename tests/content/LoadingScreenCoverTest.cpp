// While the loading screen's opaque backdrop hides the whole screen, the frame draws only the
// UI: the dungeon behind it costs nothing until the backdrop starts to fade.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"

namespace {

TEST(LoadingScreenCover, TheSceneIsDrawnOnlyOnceTheLoadingScreenLetsItShow) {
  GameScene scene;  // a second after start-up: the loading screen
  engine::UiSystem& ui = scene.world.Get<engine::UiSystem>();
  engine::Renderer renderer(std::make_unique<engine::NullBackend>());
  const auto drawCalls = [&] {
    renderer.DrawWithUi(scene.world, 1080, 1920, ui.BuildDrawList());
    return renderer.stats().drawCalls;
  };
  ASSERT_NE(scene.world.Find("pl_loading"), nullptr);
  EXPECT_TRUE(ui.BuildDrawList().coversScreen);
  EXPECT_EQ(drawCalls(), 1u) << "the UI's one batch, and no scene";

  scene.Run(3.0);  // the menu, over the dungeon
  ASSERT_EQ(scene.world.Find("pl_loading"), nullptr);
  EXPECT_FALSE(ui.BuildDrawList().coversScreen);
  EXPECT_GT(drawCalls(), 2u) << "the scene's batches and background, then the UI";
}

}  // namespace
