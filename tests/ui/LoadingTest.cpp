// The loading screen in the whole scene: held past its minimum time while the camera blends,
// and left before the bar is full when the minimum is short.
#include <gtest/gtest.h>

#include "camera/CamManager.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/GUIMannager.h"
#include "ui/Loading.h"

namespace {

struct Start {
  double menuAt = -1;          // game time at which the menu came up
  std::string progressThen;    // the percentage the loading panel showed then
  bool heldWhileBlending = false;
};

// Runs the start-up; blendAt starts a blend to the boss view at that time (never when < 0).
Start RunStartUp(float timeStart, double blendAt) {
  engine::World world(QuietWorld());
  content::BuildGameScene(world);
  GUIMannager& gui = GUIMannager::Instance();
  Loading& loading = *gui.pl_loading->GetComponent<Loading>();
  loading.timeStart = timeStart;
  Start out;
  const double dt = 1.0 / 60;
  bool blended = false;
  for (int f = 0; f < 60 * 6 && out.menuAt < 0; ++f) {
    const double now = world.clock().time();
    if (!blended && blendAt >= 0 && now >= blendAt) {
      CamManager::Instance().FollowBoss(gui.pl_loading->transform());
      blended = true;
    }
    if (now > timeStart + 0.05 && CamManager::Instance().Blending() && gui.pl_loading->activeSelf() &&
        !gui.pl_menu->activeSelf())
      out.heldWhileBlending = true;
    const std::string shown = loading.progresstext ? loading.progresstext->text : "";
    world.Frame(dt);
    if (gui.pl_menu->activeSelf()) {
      out.menuAt = world.clock().time();
      out.progressThen = shown;
    }
  }
  return out;
}

TEST(Loading, AShortMinimumLeavesBeforeTheBarIsFull) {
  const Start s = RunStartUp(0.5f, -1);
  ASSERT_GT(s.menuAt, 0);
  EXPECT_LT(s.menuAt, 0.6);
  EXPECT_NE(s.progressThen, "100%");
}

TEST(Loading, ACameraBlendHoldsTheLoadingPanelAtFullUntilItEnds) {
  const Start plain = RunStartUp(1.5f, -1);
  const Start held = RunStartUp(1.5f, 1.4);
  ASSERT_GT(held.menuAt, 0);
  EXPECT_NEAR(plain.menuAt, 1.5, 0.05);
  EXPECT_TRUE(held.heldWhileBlending);
  EXPECT_GT(held.menuAt, plain.menuAt + 0.2);
  EXPECT_EQ(held.progressThen, "100%");
}

}  // namespace
