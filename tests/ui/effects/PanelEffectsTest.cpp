// The fader, the panel sequencer and the panel effects on a small screen of their own: fades
// that overlap, a swap asked for twice, a pop that waits, grows, shrinks and hides, the two
// slides, and the idle swing, pulse and blink.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "engine/ui/Text.h"
#include "ui/effects/CBalanco.h"
#include "ui/effects/CDeslizante.h"
#include "ui/effects/CEscala.h"
#include "ui/effects/CEscalaLoop.h"
#include "ui/effects/CPiscando.h"
#include "ui/effects/UI_Deslizante.h"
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
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.5f);
  pong.StartRoutine(pong.OpeningAction());
  s.Run(0.15);  // still waiting
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.5f);
  s.Run(0.3);  // half way through its growth
  EXPECT_NEAR(panel.transform().localScale().x, 0.75f, 0.03f);
  s.Run(0.4);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
  EXPECT_TRUE(panel.activeSelf());
  pong.StartRoutine(pong.ClosingAction());  // no exit delay set: one frame, then back down
  s.Run(0.26);
  EXPECT_NEAR(panel.transform().localScale().x, 0.75f, 0.03f);
  EXPECT_TRUE(panel.activeSelf());
  s.Run(0.34);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.5f);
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
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0);
  grow.StartRoutine(grow.EntryEffect());
  s.Run(0.21);
  EXPECT_NEAR(panel.transform().localScale().x, 1.8f, 0.1f);
  s.Run(0.3);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2);
  grow.StartRoutine(grow.ExitEffect());
  s.Run(0.21);
  EXPECT_NEAR(panel.transform().localScale().x, 1.0f, 0.1f);
  s.Run(0.3);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0);
  EXPECT_TRUE(panel.activeSelf());  // a grow never hides its object
}

// A slide with its fade: from where it rests hidden to the parent's anchor origin by its curve,
// the fade starting from nothing even over a widget already shown, and full opacity at the end;
// the way out goes back and leaves the opacity to its fade, which ends at 0.
TEST(PanelSlides, TheFadingSlideComesToTheAnchorOriginAndGoesBack) {
  Stage s;
  engine::GameObject& panel = s.Panel("slide");
  auto& rt = *panel.GetComponent<engine::RectTransform>();
  rt.anchoredPosition = engine::Vec2(40, 300);
  auto& group = *panel.GetComponent<engine::CanvasGroup>();
  group.alpha = 1;  // shown already
  auto& slide = panel.AddComponent<UI_Deslizante>();
  slide.slideCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  slide.time = 0.4f;
  slide.timeFade = 0.2f;
  s.Run(0.01);  // its set-up, when it first becomes active
  slide.StartRoutine(slide.EntryEffect());
  s.Run(0.03);
  EXPECT_LT(group.alpha, 0.2f);  // the fade in starts from 0
  s.Run(0.17);  // half way
  EXPECT_NEAR(rt.anchoredPosition.y, 150, 8);
  EXPECT_NEAR(rt.anchoredPosition.x, 20, 1.1f);
  s.Run(0.3);
  EXPECT_EQ(rt.anchoredPosition, engine::Vec2(0));
  EXPECT_FLOAT_EQ(group.alpha, 1);
  slide.StartRoutine(slide.ExitEffect());
  s.Run(0.5);
  EXPECT_EQ(rt.anchoredPosition, engine::Vec2(40, 300));
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_TRUE(panel.activeSelf());  // a slide never hides its object

  // a curve that never rises leaves it where it was laid out
  slide.slideCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
  slide.StartRoutine(slide.EntryEffect());
  s.Run(0.5);
  EXPECT_EQ(rt.anchoredPosition, engine::Vec2(40, 300));
}

// The plain slide: until Setting runs its waits are a single frame and it has no fader; with
// Setting, its delay holds it and the fader on its object fades in as it moves, and out as it
// goes back, hiding it once the fade is over.
TEST(PanelSlides, ThePlainSlideWaitsOnlyOnceSetAndFadesOnlyWithAFader) {
  for (bool set : {false, true}) {
    SCOPED_TRACE(set ? "set" : "not set");
    Stage s;
    engine::GameObject& panel = s.Panel("slide");
    auto& rt = *panel.GetComponent<engine::RectTransform>();
    rt.anchoredPosition = engine::Vec2(0, 200);
    auto& fader = panel.AddComponent<UI_Fader>();
    fader.timeTrans = 0.25f;
    auto& slide = panel.AddComponent<CDeslizante>();
    slide.slideCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    slide.time = 0.2f;
    slide.startDelay = 0.3f;
    s.Run(0.01);
    if (set) slide.Setting(engine::Vec3(0));
    slide.StartRoutine(slide.EntryEffect());
    s.Run(0.25);
    EXPECT_EQ(rt.anchoredPosition.y == 200, set) << rt.anchoredPosition.y;  // held by the delay
    EXPECT_EQ(panel.GetComponent<engine::CanvasGroup>()->alpha, 0);           // no fade yet either way
    s.Run(0.3);
    EXPECT_EQ(rt.anchoredPosition, engine::Vec2(0));
    EXPECT_FLOAT_EQ(panel.GetComponent<engine::CanvasGroup>()->alpha, set ? 1.0f : 0.0f);
    slide.StartRoutine(slide.ExitEffect());
    s.Run(0.23);
    EXPECT_NEAR(rt.anchoredPosition.y, 200, 0.01f);  // back where it was laid out
    s.Run(0.1);
    EXPECT_EQ(panel.activeSelf(), !set);
  }
}

// The idle effects follow their curve over game time past its last key: the swing loops, the
// pulse and the blink go forth and back. Each keeps what it does not drive.
TEST(PanelIdleEffects, EachFollowsItsCurvePastItsEndAndKeepsTheRest) {
  const engine::AnimationCurve rise = engine::AnimationCurve::Linear(0, 0, 1, 1);
  for (double at : {0.5, 1.5, 1.75}) {
    SCOPED_TRACE("at " + std::to_string(at));
    Stage s;
    engine::GameObject& swing = s.Panel("swing");
    swing.SetActive(false);
    swing.transform().SetLocalRotation(engine::Euler(0, 0, 50));
    auto& balanco = swing.AddComponent<CBalanco>();
    balanco.animationCurve = rise;
    balanco.speed = 40;
    engine::GameObject& pulse = s.Panel("pulse");
    pulse.SetActive(false);
    pulse.AddComponent<CEscalaLoop>().animationCurve = rise;
    engine::GameObject& blink = s.Panel("blink");
    blink.SetActive(false);
    auto& text = blink.AddComponent<engine::Text>();
    text.color = engine::Vec4(0.2f, 0.4f, 0.6f, 1);
    auto& piscando = blink.AddComponent<CPiscando>();
    piscando.myText = text;
    piscando.colorAlphaCurve = rise;
    for (engine::GameObject* o : {&swing, &pulse, &blink}) o->SetActive(true);
    s.Run(at);
    const float looped = static_cast<float>(at - std::floor(at));
    const float pingPong = at < 1 ? static_cast<float>(at) : static_cast<float>(2 - at);
    EXPECT_NEAR(balanco.graphValue, looped, 0.02f);
    EXPECT_NEAR(engine::EulerAngles(swing.transform().localRotation()).z, 40 * looped, 1);
    EXPECT_NEAR(pulse.transform().localScale().x, 2 * pingPong, 0.04f);
    EXPECT_NEAR(pulse.transform().localScale().y, 2 * pingPong, 0.04f);
    EXPECT_NEAR(text.color.a, pingPong, 0.02f);
    EXPECT_FLOAT_EQ(text.color.r, 0.2f);
    EXPECT_FLOAT_EQ(text.color.b, 0.6f);
  }
}

}  // namespace
