// The widget toolkit: anchored layout on the reference at several screens, fade groups down
// the tree, hit tests and the touch routing that gives a control its touch.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;

// A world with one canvas on a screen of the given pixel size. The references are bound from
// world, so world must stay the first member: members are initialised in the order they are
// declared.
struct Screen {
  engine::World world{QuietWorld()};
  engine::GameObject& canvas;
  engine::UiSystem& ui;

  Screen(int w, int h) : canvas(world.CreateObject("Canvas")), ui(world.Get<engine::UiSystem>()) {
    world.input().screenWidth = w;
    world.input().screenHeight = h;
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
  }

  // Without a parent the widget hangs on the canvas. SetAnchor puts both anchors on one point, so
  // sizeDelta is the widget's whole size; spreading the anchors afterwards turns it into a
  // difference from the parent's size.
  engine::RectTransform& Widget(const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                                engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.CreateObject(name, parent ? parent : &canvas);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchor(anchor);
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
  }

  // The listener keeps the raw presses pointer, so the counter must live as long as the button can
  // still be pressed.
  engine::Button& Control(const char* name, Vec2 pos, Vec2 size, int* presses, engine::GameObject* parent = nullptr) {
    engine::RectTransform& rt = Widget(name, Vec2(0.5f), Vec2(0.5f), pos, size, parent);
    rt.gameObject().AddComponent<engine::Image>();
    auto& b = rt.gameObject().AddComponent<engine::Button>();
    b.AddListener([presses] { ++*presses; });
    return b;
  }
};

// The rect is the lower-left corner and the size in screen pixels, with y growing upwards. The
// tolerance of a hundredth absorbs the rounding of scales such as 4/3.
void ExpectRect(const engine::RectTransform& rt, float x, float y, float w, float h) {
  const auto r = rt.screenRect();
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(UiLayout, AnchoredWidgetsKeepTheirMarginsOnEveryPortraitScreen) {
  struct Case {
    int w, h;
    float scale;  // the whole reference fits: the smaller of the two ratios
  };
  // On 1200x1920 the ratios to the 1080x1920 reference are 1.11 and 1, so the scale is 1;
  // 1080x2400 gives 1 and 1.25, again 1. The spare space widens the canvas, not the widgets.
  for (const Case& c : {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{1080, 2400, 1}, Case{1440, 2560, 4.0f / 3},
                        Case{1200, 1920, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen s(c.w, c.h);
    // a 150 button in the top-right corner inside the 48 margin
    engine::RectTransform& corner = s.Widget("corner", Vec2(1, 1), Vec2(1, 1), Vec2(-48, -48), Vec2(150));
    // a bar across the bottom, inset by the margin on both sides
    engine::RectTransform& bar = s.Widget("bar", Vec2(0), Vec2(0.5f, 0), Vec2(0, 48), Vec2(-96, 100));
    // With the anchors at both bottom corners the width is the parent's width plus sizeDelta.x:
    // 1080 - 96 = 984 on the reference, 1104 on the 1200 wide screen.
    bar.SetAnchors(Vec2(0, 0), Vec2(1, 0));
    // a child centred in the corner widget
    engine::RectTransform& dot = s.Widget("dot", Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(50), &corner.gameObject());
    s.ui.Layout();
    const float k = c.scale;
    ExpectRect(corner, c.w - (48 + 150) * k, c.h - (48 + 150) * k, 150 * k, 150 * k);
    ExpectRect(bar, 48 * k, 48 * k, c.w - 96 * k, 100 * k);
    // The corner widget's centre is 48 + 75 = 123 units from the right edge; half of the 50 wide
    // dot puts its left edge at 148, the 48 + 100 here.
    ExpectRect(dot, c.w - (48 + 100) * k, c.h - (48 + 100) * k, 50 * k, 50 * k);
  }
}

TEST(UiLayout, ScaleAndRotationTurnAboutThePivotAndChildrenFollow) {
  Screen s(1080, 1920);
  engine::RectTransform& box = s.Widget("box", Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(200, 100));
  engine::RectTransform& child = s.Widget("child", Vec2(1, 0.5f), Vec2(0.5f), Vec2(0), Vec2(20));
  // The child keeps its local values, so its anchor (1, 0.5) now means the middle of the box's
  // right edge instead of the canvas's.
  child.gameObject().SetParent(&box.gameObject(), false);
  box.transform().SetLocalScale(engine::Vec3(0.5f, 0.5f, 1));
  s.ui.Layout();
  ExpectRect(box, 540 - 50, 960 - 25, 100, 50);
  ExpectRect(child, 540 + 50 - 5, 960 - 5, 10, 10);
  box.transform().SetLocalScale(engine::Vec3(1));
  box.transform().SetLocalRotation(engine::Euler(0, 0, 90));
  s.ui.Layout();
  // A quarter turn makes the 200x100 box 100x200 on screen, and the middle of its right edge
  // swings up to (540, 1060), where the child is now centred.
  ExpectRect(box, 540 - 50, 960 - 100, 100, 200);
  ExpectRect(child, 540 - 10, 960 + 100 - 10, 20, 20);
}

TEST(UiLayout, ASliderStretchesItsFillToItsValue) {
  Screen s(1080, 1920);
  engine::RectTransform& track = s.Widget("track", Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(400, 20));
  engine::RectTransform& fill = s.Widget("fill", Vec2(0), Vec2(0.5f), Vec2(0), Vec2(0), &track.gameObject());
  fill.SetAnchors(Vec2(0), Vec2(1));
  auto& slider = track.gameObject().AddComponent<engine::Slider>();
  slider.fillRect = fill;
  // Values outside 0 to 1 are held to that range: -0.02 gives an empty fill and 1.5 the full 400.
  // The fill's left edge stays on the track's, at 540 - 200 = 340, whatever its width.
  for (const auto& [value, width] : {std::pair{0.25f, 100.0f}, {1.0f, 400.0f}, {-0.02f, 0.0f}, {1.5f, 400.0f}}) {
    slider.value = value;
    s.ui.Layout();
    EXPECT_NEAR(fill.screenRect().width, width, 0.01f) << value;
    EXPECT_NEAR(fill.screenRect().x, 340, 0.01f);
  }
}

TEST(UiLayout, FadeGroupsMultiplyDownTheTreeAndAFadedOutControlTakesNoTouch) {
  Screen s(1080, 1920);
  engine::RectTransform& panel = s.Widget("panel", Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(600));
  auto& outer = panel.gameObject().AddComponent<engine::CanvasGroup>();
  outer.alpha = 0.5f;
  engine::RectTransform& inner = s.Widget("inner", Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(300), &panel.gameObject());
  inner.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  int presses = 0;
  engine::RectTransform& leaf = s.Widget("leaf", Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(150), &inner.gameObject());
  leaf.gameObject().AddComponent<engine::Image>();
  auto& button = leaf.gameObject().AddComponent<engine::Button>();
  button.AddListener([&] { ++presses; });
  s.ui.Layout();
  EXPECT_FLOAT_EQ(panel.opacity(), 0.5f);
  EXPECT_FLOAT_EQ(leaf.opacity(), 0.25f);
  EXPECT_EQ(s.ui.HitTest({540, 960}), &button);
  outer.alpha = 0;
  s.ui.Layout();
  EXPECT_EQ(s.ui.HitTest({540, 960}), nullptr);
  std::string why;
  // A refused press returns false and leaves its reason in why without running the listener; the
  // count at the end checks that for both refusals.
  EXPECT_FALSE(s.ui.PressControl(button, why));
  EXPECT_EQ(why, "is hidden");
  // Full alpha again, so that the refusals below can only come from the interactable switch and
  // not from the fade.
  outer.alpha = 1;
  outer.interactable = false;  // a group can switch off every control below it
  s.ui.Layout();
  EXPECT_EQ(s.ui.HitTest({540, 960}), nullptr);
  EXPECT_FALSE(s.ui.PressControl(button, why));
  EXPECT_EQ(why, "is not interactable");
  EXPECT_EQ(presses, 0);
}

TEST(UiTouch, HitTestsFindTheTopmostShownControl) {
  Screen s(1080, 1920);
  int a = 0, b = 0;
  engine::Button& play = s.Control("play", Vec2(0, -300), Vec2(400, 150), &a);
  engine::Button& off = s.Control("off", Vec2(0, 300), Vec2(400, 150), &b);
  off.interactable = false;
  // a panel's backdrop over the play button's right half keeps that half from it
  engine::RectTransform& veil = s.Widget("veil", Vec2(0.5f), Vec2(0, 0.5f), Vec2(100, -300), Vec2(300, 300));
  // The pivot is on the veil's left side, so it starts at 540 + 100 = 640 and covers the play
  // button from there to 740. It carries no control, so a point on it hits nothing instead of
  // falling through to the button.
  veil.gameObject().AddComponent<engine::Image>().raycastTarget = true;
  s.ui.Layout();
  // The play button spans x 340 to 740 and y 585 to 735: (341, 586) is just inside its corner,
  // (339, 660) and (540, 740) just miss it. (540, 1260) is the middle of the disabled button.
  struct Case {
    Vec2 at;
    engine::Button* hit;
  } cases[] = {{{540, 660}, &play},       {{341, 586}, &play},  {{339, 660}, nullptr}, {{540, 740}, nullptr},
               {{540, 1260}, nullptr},    {{700, 660}, nullptr}, {{10, 10}, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(s.ui.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
}

TEST(UiTouch, APressFiresWhenTheTouchEndsInsideTheControlItBeganOn) {
  struct Case {
    const char* name;
    Vec2 begin, end;
    int presses;
    bool gameSeesIt;
  } cases[] = {
      {"a tap on the control", {540, 660}, {545, 662}, 1, false},
      {"begun on it, let go outside", {540, 660}, {540, 1500}, 0, false},
      {"begun outside, let go on it", {540, 1500}, {540, 660}, 0, true},
      {"on a disabled control", {540, 1260}, {540, 1260}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s(1080, 1920);
    int presses = 0, unused = 0;
    s.Control("play", Vec2(0, -300), Vec2(400, 150), &presses);
    s.Control("off", Vec2(0, 300), Vec2(400, 150), &unused).interactable = false;
    engine::Input& in = s.world.input();
    in.FingerDown(1, c.begin);
    s.world.Frame(1.0 / 60);
    // touchCount leaves out a touch that a control has taken, so it reads 1 only when the finger
    // came down on no working control.
    const int seenBegan = in.touchCount();
    // The move and the lift both come before the next frame, so the release is judged at c.end,
    // not where the finger went down.
    in.FingerMove(1, c.end);
    in.FingerUp(1, c.end);
    s.world.Frame(1.0 / 60);
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(in.allTouchCount(), 0);
    // the game's touches this frame (read before the frame's end ages them) saw the finger or not
    EXPECT_EQ(seenBegan == 1, c.gameSeesIt);
  }
}

// A panel on its way out takes no press anywhere in it: not to a touch that begins after it
// started to leave, nor to one that began before and ends after, nor to a scripted press.
// Shown again, it answers as before.
TEST(UiTouch, APanelThatIsLeavingTakesNoPressUntilItIsShownAgain) {
  enum class Mark { Never, BeforeTouch, WhileHeld, ThenShownAgain };
  struct Case {
    const char* name;
    Mark mark;
    int presses;
  } cases[] = {
      {"a panel staying", Mark::Never, 1},
      {"leaving before the finger comes", Mark::BeforeTouch, 0},
      {"leaving while the finger is down", Mark::WhileHeld, 0},
      {"hidden and shown again", Mark::ThenShownAgain, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s(1080, 1920);
    engine::RectTransform& panel = s.Widget("panel", Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(800, 800));
    int presses = 0;
    engine::Button& button = s.Control("button", Vec2(0), Vec2(400, 150), &presses, &panel.gameObject());
    const Vec2 centre(540, 960);
    if (c.mark == Mark::BeforeTouch || c.mark == Mark::ThenShownAgain) panel.MarkLeaving();
    if (c.mark == Mark::ThenShownAgain) {
      // Switching the panel off and on clears the leaving mark, so this case expects the same
      // press as a panel never marked.
      panel.gameObject().SetActive(false);
      panel.gameObject().SetActive(true);
    }
    engine::Input& in = s.world.input();
    in.FingerDown(1, centre);
    s.world.Frame(1.0 / 60);
    // The frame before has already given the touch to the button, so the mark must still count
    // when the finger lifts.
    if (c.mark == Mark::WhileHeld) panel.MarkLeaving();
    in.FingerUp(1, centre);
    s.world.Frame(1.0 / 60);
    // Compared before the scripted press, which would add to the count itself when it succeeds.
    EXPECT_EQ(presses, c.presses);
    std::string why;
    const bool scripted = s.ui.PressControl(button, why);
    EXPECT_EQ(scripted, c.presses == 1) << why;
    if (!scripted) {
      EXPECT_EQ(why, "is on a panel that is leaving");
    }
  }
}

}  // namespace
