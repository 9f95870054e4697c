// The badge the desktop shows while its bot plays: built hidden, and shown it takes no touch,
// so a control beneath it still gets the finger (the bot's own presses go through the same
// hit path).
#include <gtest/gtest.h>

#include "content/BotBadge.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

TEST(BotBadge, ItIsBuiltHiddenAndShownItLeavesTheControlBeneathItPressable) {
  engine::World world{QuietWorld()};
  world.input().screenWidth = 1080;
  world.input().screenHeight = 1920;
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  // a control over the whole screen, under the badge
  engine::GameObject& under = world.CreateObject("under", &canvas);
  auto& rect = under.AddComponent<engine::RectTransform>();
  rect.SetAnchors(engine::Vec2(0), engine::Vec2(1));
  under.AddComponent<engine::Image>().raycastTarget = true;
  engine::Button& button = under.AddComponent<engine::Button>();

  engine::GameObject& badge = content::BuildBotBadge(world);
  EXPECT_FALSE(badge.activeSelf());
  badge.SetActive(true);
  engine::UiSystem& ui = world.Get<engine::UiSystem>();
  ui.Layout();
  const engine::GameObject* pill = badge.FindChild("botBadge_pill");
  ASSERT_NE(pill, nullptr);
  const auto r = pill->GetComponent<engine::RectTransform>()->screenRect();
  ASSERT_GT(r.width, 0);
  for (const engine::Vec2 at : {engine::Vec2(r.x + r.width / 2, r.y + r.height / 2), engine::Vec2(r.x + 20, r.y + 20)})
    EXPECT_EQ(ui.HitTest(at), &button) << at.x << "," << at.y;
}

}  // namespace
