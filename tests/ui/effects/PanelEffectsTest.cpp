// The fader, the panel sequencer and the pops on a small screen of their own: fades that
// overlap, a swap asked for twice, and a pop that waits, grows, shrinks and hides.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "ui/effects/CEscala.h"
#include "ui/effects/CPong.h"
#include "ui/effects/UI_Controle.h"
#include "ui/effects/UI_Fader.h"

namespace {

struct Stage {
  engine::World world{QuietWorld()};
  engine::GameObject& canvas = world.CreateObject("Canvas");
  Stage() {
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
  }
  engine::GameObject& Panel(const char* name) {
    engine::GameObject& o = world.CreateObject(name, &canvas);
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::CanvasGroup>();
    return o;
  }
  void Run(double s) { RunFor(world, s, 0.01); }
};

TEST(UI_Fader, AFadeOutOverAFadeInWinsAndHidesTheObject) {
  Stage s;
  engine::GameObject& panel = s.Panel("panel");
  auto& fader = panel.AddComponent<UI_Fader>();
  auto& group = *panel.GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group.alpha, 0);  // taken at creation, and cleared
  panel.SetActive(false);
  fader.FadeIn();  // activates it first
  EXPECT_TRUE(panel.activeSelf());
  s.Run(0.25);
  EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
  fader.FadeOut();  // from the current opacity, over the whole duration
  s.Run(0.4);
  EXPECT_TRUE(panel.activeSelf());
  s.Run(0.15);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(group.alpha, 0);
  fader.FadeOut();  // on an inactive fader: nothing
  EXPECT_FALSE(panel.activeSelf());
}

TEST(UI_Controle, TwoSwapsAskedWithinTheDelaySwapOnceAtTheFirstsTime) {
  Stage s;
  engine::GameObject& hud = s.Panel("hud");
  engine::GameObject& over = s.Panel("over");
  over.SetActive(false);
  auto& control = hud.AddComponent<UI_Controle>();
  control.abrirPainel = over;
  control.BTNExecutar();
  s.Run(0.3);
  control.BTNExecutar();
  s.Run(0.28);
  EXPECT_TRUE(hud.activeSelf());
  EXPECT_FALSE(over.activeSelf());
  s.Run(0.04);
  EXPECT_FALSE(hud.activeSelf());
  EXPECT_TRUE(over.activeSelf());
  s.Run(0.5);  // the second request ended with its panel
  EXPECT_TRUE(over.activeSelf());
  control.BTNExecutar();  // on an inactive panel: nothing
  s.Run(1);
  EXPECT_TRUE(over.activeSelf());
}

TEST(PanelPops, APopWaitsItsDelayGrowsByItsCurveAndHidesOnceClosed) {
  Stage s;
  engine::GameObject& panel = s.Panel("pop");
  auto& pong = panel.AddComponent<CPong>();
  pong.scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  pong.scaleFactor = 0.5f;
  pong.startDelay = 0.2f;
  pong.time = 0.5f;
  pong.Setting();
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 0.5f);
  pong.StartRoutine(pong.OpeningAction());
  s.Run(0.15);  // still waiting
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 0.5f);
  s.Run(0.3);  // half way through its growth
  EXPECT_NEAR(panel.transform().localScale.x, 0.75f, 0.03f);
  s.Run(0.4);
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 1.0f);
  EXPECT_TRUE(panel.activeSelf());
  pong.StartRoutine(pong.ClosingAction());  // no exit delay set: one frame, then back down
  s.Run(0.26);
  EXPECT_NEAR(panel.transform().localScale.x, 0.75f, 0.03f);
  EXPECT_TRUE(panel.activeSelf());
  s.Run(0.34);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 0.5f);
}

TEST(PanelPops, AGrowComesInByItsCurveAndGoesOutLinearly) {
  Stage s;
  engine::GameObject& panel = s.Panel("grow");
  auto& grow = panel.AddComponent<CEscala>();
  // an ease that is nearly done at half time: the way in follows it, the way out does not
  grow.scalingCurve = engine::AnimationCurve({{0, 0, 3, 3}, {0.5f, 0.9f, 0.2f, 0.2f}, {1, 1, 0, 0}});
  grow.scaleMultiplier = 2;
  grow.time = 0.4f;
  grow.Setting();
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 0);
  grow.StartRoutine(grow.EntryEffect());
  s.Run(0.21);
  EXPECT_NEAR(panel.transform().localScale.x, 1.8f, 0.1f);
  s.Run(0.3);
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 2);
  grow.StartRoutine(grow.ExitEffect());
  s.Run(0.21);
  EXPECT_NEAR(panel.transform().localScale.x, 1.0f, 0.1f);
  s.Run(0.3);
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 0);
  EXPECT_TRUE(panel.activeSelf());  // a grow never hides its object
}

}  // namespace
