// A widget's triangles are kept while nothing they were made from changes: every frame's list
// is the very one a fresh screen in the same state would make, whatever changed in between.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;

// A small screen: a rounded card with a rim and, inside it, an icon. Two panels are built by the
// same steps, so any difference between their lists comes from the cache. The pointers refer to
// parts of this panel's world and must not outlive it.
struct Panel {
  engine::World world{QuietWorld()};
  engine::RectTransform* card = nullptr;
  engine::Image* face = nullptr;
  engine::Image* icon = nullptr;
  engine::CanvasGroup* group = nullptr;

  Panel() {
    world.input().screenWidth = 540;
    world.input().screenHeight = 960;
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& o = world.CreateObject("Card", &canvas);
    card = &o.AddComponent<engine::RectTransform>();
    card->SetAnchor(Vec2(0.5f));
    card->sizeDelta = {300, 120};
    group = &o.AddComponent<engine::CanvasGroup>();
    face = &o.AddComponent<engine::Image>();
    face->shape = engine::Image::Shape::Rounded;
    face->cornerRadius = 24;
    face->rimWidth = 4;
    face->color = {0.1f, 0.1f, 0.2f, 0.9f};
    // The icon is a child of the card, so moving, scaling or fading the card must also renew the
    // icon's triangles, although nothing on the icon itself was set.
    engine::GameObject& i = world.CreateObject("Icon", &o);
    auto& rt = i.AddComponent<engine::RectTransform>();
    rt.SetAnchor(Vec2(0.5f));
    rt.sizeDelta = {60, 60};
    icon = &i.AddComponent<engine::Image>();
    icon->shape = engine::Image::Shape::Icon;
    icon->icon = engine::IconShape::Coin;
  }
  // Hands out a reference, so a caller that wants to keep a frame past the next call has to copy
  // it.
  const engine::UiDrawList& Draw() { return world.Get<engine::UiSystem>().BuildDrawList(); }
};

void ExpectSameList(const engine::UiDrawList& a, const engine::UiDrawList& b) {
  // Fatal on purpose: with unequal sizes the byte comparison below would read past the end of the
  // shorter list.
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  // Compares bytes, not rounded values, so even the smallest drift in a position or colour fails.
  EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(engine::UiVertex)), 0);
  EXPECT_EQ(a.indices, b.indices);
}

TEST(UiShapeCache, EveryFrameDrawsWhatAFreshScreenInTheSameStateWould) {
  struct Change {
    const char* what;
    std::function<void(Panel&)> apply;
  };
  // Covers colour, shape, size, place, scale and fade separately, so a change the cache fails to
  // notice is named by its trace. The first entry changes nothing and is the control.
  const Change changes[] = {
      {"nothing", [](Panel&) {}},
      {"the face's colour", [](Panel& p) { p.face->color.g = 0.6f; }},
      {"the rim's colour", [](Panel& p) { p.face->rimColor = {1, 0.8f, 0.2f, 1}; }},
      {"the corner radius", [](Panel& p) { p.face->cornerRadius = 40; }},
      {"the rim's width", [](Panel& p) { p.face->rimWidth = 9; }},
      {"the size", [](Panel& p) { p.card->sizeDelta = {320, 100}; }},
      {"the place (a sliding panel)", [](Panel& p) { p.card->anchoredPosition = {13.5f, -40}; }},
      {"the scale", [](Panel& p) { p.card->transform().SetLocalScale({1.2f, 1.2f, 1}); }},
      {"a fade", [](Panel& p) { p.group->alpha = 0.4f; }},
      {"the icon", [](Panel& p) { p.icon->icon = engine::IconShape::Diamond; }},
      {"the icon's shape kind", [](Panel& p) { p.icon->shape = engine::Image::Shape::Solid; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // A new pair of panels for each change, so the changes do not add up.
    Panel cached;
    // A copy, so that it can be compared with the frame drawn after it.
    const engine::UiDrawList first = cached.Draw();
    ExpectSameList(cached.Draw(), first);  // a frame from the cache
    c.apply(cached);
    Panel fresh;
    // Changed before its first draw, so its list is made entirely in the new state with no earlier
    // triangles to reuse.
    c.apply(fresh);
    ExpectSameList(cached.Draw(), fresh.Draw());
    ExpectSameList(cached.Draw(), fresh.Draw());  // and from the cache again
  }
}

}  // namespace
