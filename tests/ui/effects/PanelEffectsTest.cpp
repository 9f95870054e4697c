// The fader and the panel sequencer on a small screen of their own: fades that overlap, and a
// swap asked for twice.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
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

}  // namespace
