/*
 * Lays out the widgets of the registered canvases, turns touches into button presses and slider
 * moves, and builds the frame's draw list. A layout pass walks each canvas parent first, stores
 * the results in the nodes and lists them in `order`. Painting reads that list forwards and hit
 * testing reads it backwards, so what is drawn last is touched first. Both rely on a fresh pass,
 * so touch handling, scripted presses and drawing each lay out before they use it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayGui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiColor.h"
#include "engine/ui/UiPainter.h"

namespace engine {

UiSystem::UiSystem(World& w) : world(w) {
  // room for every screen at once, so that a pop or a toast showing up does not grow them
  order.reserve(2048);
  list.vertices.reserve(65536);
  list.indices.reserve(131072);
  list.batches.reserve(4);
}

UiSystem::~UiSystem() = default;

// The atlas and the painter are made together on first use, so this must run before `painter` is
// touched. The atlas is kept even when its fonts are missing, so the error is logged once.
GlyphAtlas& UiSystem::atlas() {
  if (!glyphs) {
    glyphs = std::make_unique<GlyphAtlas>();
    painter = std::make_unique<UiPainter>(list, *glyphs);
    if (!glyphs->ready())
      world.log().Error(std::string("UI fonts not found: ") + GlyphAtlas::FontPath(FontFace::Regular) + ", " +
                        GlyphAtlas::FontPath(FontFace::Bold));
  }
  return *glyphs;
}

// Inserts after canvases of equal order, so among equals the later one is drawn on top: a 0 added
// to 0, 0, 5 goes third. The order is read only here; changing it later takes an Unregister and a
// new Register.
void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases.begin(), canvases.end(), &canvas) != canvases.end()) return;
  auto at = std::upper_bound(canvases.begin(), canvases.end(), canvas.sortOrder,
                             [](int sortOrder, const Canvas* c) { return sortOrder < c->sortOrder; });
  canvases.insert(at, &canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases, &canvas); }

void UiSystem::Register(OverlayGui& gui) {
  if (std::find(overlays.begin(), overlays.end(), &gui) == overlays.end()) overlays.push_back(&gui);
}

void UiSystem::Unregister(OverlayGui& gui) { std::erase(overlays, &gui); }

// ---- layout ----

void UiSystem::Layout() {
  // Nodes that this pass does not reach keep an older number, which is how the touch code tells
  // that a widget is not on show.
  ++layoutPass;
  order.clear();
  const Input& in = world.input();
  const float screenW = static_cast<float>(std::max(in.screenWidth, 1));
  const float screenH = static_cast<float>(std::max(in.screenHeight, 1));
  // the screen less what a notch or a home bar covers (at most a quarter of it on each side)
  const auto inset = [](int pixels, float side) { return std::clamp(static_cast<float>(pixels), 0.0f, side / 4); };
  // On a screen 1000 wide, an inset of 400 counts as 250, so at least half the screen is left and
  // the scale stays above zero.
  const float left = inset(in.safeInsets.left, screenW), right = inset(in.safeInsets.right, screenW);
  const float bottom = inset(in.safeInsets.bottom, screenH), top = inset(in.safeInsets.top, screenH);
  const float w = screenW - left - right, h = screenH - bottom - top;
  for (Canvas* canvas : canvases) {
    RectTransform* root = canvas->gameObject().GetComponent<RectTransform>();
    if (!root || !canvas->isActiveAndEnabled()) continue;
    const Vec2 ref = canvas->referenceResolution;
    // The smaller ratio lets the whole reference area fit: 1080 by 2400 pixels for a 1080 by 1920
    // reference gives scale 1, and the root becomes 2400 units tall.
    canvasScale = std::min(w / ref.x, h / ref.y);
    // the canvas covers the screen's safe area, in reference units
    root->anchorMin = root->anchorMax = root->pivot = Vec2(0);
    root->anchoredPosition = Vec2(0);
    root->sizeDelta = Vec2(w, h) / canvasScale;
    const UiAffine map{canvasScale, 0, 0, canvasScale, left, bottom};
    LayoutNode(*root, map, Vec2(0), root->sizeDelta, 1, Vec4(1), true, false);
  }
}

// Works out one node in its parent's space, then its children in its own. Opacity and tint
// multiply on the way down, and a child can neither regain interactability nor undo leaving.
void UiSystem::LayoutNode(RectTransform& node, const UiAffine& parentMap, Vec2 parentMin, Vec2 parentSize,
                          float opacity, const Vec4& tint, bool interactable, bool leaving) {
  const Vec2 lo = parentMin + node.anchorMin * parentSize;
  const Vec2 hi = parentMin + node.anchorMax * parentSize;
  // The anchors' span plus sizeDelta: in a parent 200 wide, anchors 0.25 and 0.75 with a sizeDelta
  // of -20 give 100 - 20 = 80.
  const Vec2 size = (node.anchorMax - node.anchorMin) * parentSize + node.sizeDelta;
  // With the anchors at 50 and 150, a pivot of 0.5 is placed from 100.
  const Vec2 anchorPoint = lo + (hi - lo) * node.pivot;
  const Vec2 pivotAt = anchorPoint + node.anchoredPosition;
  const Transform& t = node.transform();
  // Recovers a turn about z from the quaternion: z and w both 0.707 give twice 45 degrees.
  const float angle = 2.0f * std::atan2(t.localRotation().z, t.localRotation().w);
  const float cs = std::cos(angle), sn = std::sin(angle);
  const float sx = t.localScale().x, sy = t.localScale().y;
  // Scales, then rotates, then moves the pivot into place. The node's own origin is therefore its
  // pivot, and localMin lies a pivot's share of the size below and left of it.
  const UiAffine local{cs * sx, sn * sx, -sn * sy, cs * sy, pivotAt.x, pivotAt.y};
  node.screenMap = parentMap.Then(local);
  node.localSize = size;
  node.localMin = -node.pivot * size;
  node.parentAnchorPoint = anchorPoint;
  node.laidOutPass = layoutPass;

  float alpha = opacity;
  leaving = leaving || node.leavingMark;
  bool canPress = interactable && !leaving;
  if (CanvasGroup* group = node.group(); group && group->enabled()) {
    alpha *= group->alpha;
    canPress = canPress && group->interactable;
  }
  Vec4 look = tint;
  // Passed on to the children too, so a button's label and icon change colour with it.
  if (Button* button = node.button(); button && button->enabled()) look *= button->CurrentTint();
  node.effectiveOpacity = alpha;
  node.effectiveTint = look;
  node.interactableGroups = canPress;
  node.leavingGroups = leaving;
  // Added before its children, so that they are painted over it and hit before it.
  order.push_back(&node);

  // The anchors are set before the walk goes down, so a fill beneath this node takes the slider's
  // value in this same pass.
  if (Slider* slider = node.slider())
    if (RectTransform* fill = slider->fillRect.Get()) {
      fill->anchorMin.x = 0;
      fill->anchorMax.x = std::clamp(slider->value, 0.0f, 1.0f);
    }

  GameObject& object = node.gameObject();
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.GetChild(i);
    if (!child.activeSelf() || child.destroyed()) continue;
    // A child without a RectTransform ends the walk there, and nothing below it is laid out.
    if (RectTransform* rt = child.GetComponent<RectTransform>())
      LayoutNode(*rt, node.screenMap, node.localMin, node.localSize, alpha, look, canPress, leaving);
  }
}

// ---- touches ----

RectTransform* UiSystem::TopAt(Vec2 p) {
  // Walks from the topmost node down. An enabled button counts even when it is not interactable,
  // so it still shields what lies beneath it.
  for (size_t i = order.size(); i-- > 0;) {
    RectTransform* node = order[i];
    if (node->effectiveOpacity <= kHiddenOpacity || !node->ContainsScreenPoint(p)) continue;
    if (Button* button = node->button(); button && button->isActiveAndEnabled()) return node;
    if (Graphic* g = node->graphic(); g && g->raycastTarget && g->isActiveAndEnabled()) return node;
  }
  return nullptr;
}

// Only the topmost hit is considered: if it has no button that can be pressed, the answer is null
// and nothing below is tried.
Button* UiSystem::HitTest(Vec2 p) {
  RectTransform* top = TopAt(p);
  Button* button = top ? top->button() : nullptr;
  return button && button->isActiveAndEnabled() && button->interactable && top->interactableGroups ? button : nullptr;
}

// Presses without a finger, under the checks CanPress makes. `why` is filled only when those fail;
// a false from Press itself leaves it as it was.
bool UiSystem::PressControl(Button& button, std::string& why) {
  if (!CanPress(button, why)) return false;
  button.held = false;
  return button.Press();
}

bool UiSystem::SlideControl(Button& button, float value, std::string& why) {
  Slider* slider = button.gameObject().GetComponent<Slider>();
  if (!slider) {
    why = "is not a slider";
    return false;
  }
  if (!CanPress(button, why)) return false;
  slider->SetValue(value);
  return true;
}

// Does nothing for a button without a slider, so the touch code can call it for whichever control
// it holds.
void UiSystem::Drag(Button& button, Vec2 p) {
  Slider* slider = button.gameObject().GetComponent<Slider>();
  RectTransform* rt = button.gameObject().GetComponent<RectTransform>();
  if (!slider || !rt || !button.interactable) return;
  // across the track the fill runs in, where there is one: a finger on the knob holds it there
  if (RectTransform* fill = slider->fillRect.Get())
    if (GameObject* track = fill->gameObject().parent())
      if (RectTransform* trackRect = track->GetComponent<RectTransform>()) rt = trackRect;
  const RectTransform::ScreenRect r = rt->screenRect();
  if (r.width <= 0) return;
  // On a track from x = 100 and 200 wide, a finger at 150 gives 0.25. Past either end the value
  // falls outside 0..1 and is handed on as it is.
  slider->SetValue((p.x - r.x) / r.width);
}

// Tests run from the general to the particular, and `why` gets the first that fails, worded to
// follow the control's name.
bool UiSystem::CanPress(Button& button, std::string& why) {
  Layout();
  RectTransform* rt = button.gameObject().GetComponent<RectTransform>();
  if (!button.isActiveAndEnabled()) {
    why = "is not active";
    return false;
  }
  if (!rt || rt->laidOutPass != layoutPass) {
    why = "is not on a shown screen";
    return false;
  }
  if (!rt->visible()) {
    why = "is hidden";
    return false;
  }
  // Has to come before the interactable test: leaving also clears interactableGroups, and the
  // reason would otherwise read as not interactable.
  if (rt->leavingGroups) {
    why = "is on a panel that is leaving";
    return false;
  }
  if (!button.interactable || !rt->interactableGroups) {
    why = "is not interactable";
    return false;
  }
  // The centre is mapped through screenMap, so it is right for turned and scaled controls too.
  // Only this one point is tested for cover.
  const Vec2 centre = rt->screenMap.Apply(rt->localMin + rt->localSize * 0.5f);
  RectTransform* top = TopAt(centre);
  if (!top || top->button() != &button) {
    why = top ? "is covered by \"" + top->gameObject().name + "\"" : "is covered";
    return false;
  }
  return true;
}

void UiSystem::FrameStart(float) {
  Input& in = world.input();
  bool anyPointer = false;
  for (const Pointer& p : pointers) anyPointer = anyPointer || p.used;
  bool anyBegan = false;
  for (int i = 0; i < in.allTouchCount(); ++i) anyBegan = anyBegan || in.GetAnyTouch(i).phase == TouchPhase::Began;
  // With no finger held and none just down there is nothing to follow, so the layout is skipped.
  if (!anyPointer && !anyBegan) return;
  Layout();

  // a finger that is gone without ending lets its control go
  for (Pointer& p : pointers) {
    if (!p.used) continue;
    bool present = false;
    for (int i = 0; i < in.allTouchCount(); ++i) present = present || in.GetAnyTouch(i).fingerId == p.finger;
    if (!present) {
      // The button may have been destroyed meanwhile, so the reference is checked before use; the
      // slot is freed either way.
      if (Button* b = p.button.Get()) b->held = false;
      p = Pointer{};
    }
  }
  for (int i = 0; i < in.allTouchCount(); ++i) {
    const Touch& t = in.GetAnyTouch(i);
    Pointer* owner = nullptr;
    for (Pointer& p : pointers)
      if (p.used && p.finger == t.fingerId) owner = &p;
    if (!owner) {
      // Only a finger that goes down on a control takes it; one that slides onto it later is
      // ignored.
      if (t.phase != TouchPhase::Began || in.IsClaimed(t.fingerId)) continue;
      Button* hit = HitTest(t.position);
      if (!hit) continue;
      in.Claim(t.fingerId);
      for (Pointer& p : pointers)
        if (!p.used) {
          p = Pointer{t.fingerId, Ref<Button>(hit), true};
          hit->held = true;
          // A slider jumps to the finger at once, before any movement.
          Drag(*hit, t.position);
          break;
        }
      continue;
    }
    Button* b = owner->button.Get();
    RectTransform* rt = b ? b->gameObject().GetComponent<RectTransform>() : nullptr;
    // A node from an older pass has a stale map, so its panel being gone counts as the finger
    // being outside.
    const bool inside = rt && rt->laidOutPass == layoutPass && rt->ContainsScreenPoint(t.position);
    // a panel that began to leave while the finger was down takes the press no more
    const bool pressable = inside && rt->interactableGroups;
    // Sliding off the button lets it up and sliding back holds it again; on the last event of a
    // touch it is let go.
    if (b) b->held = inside && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    // a slider follows its finger wherever it drags, until it lifts, while its panel stays
    if (b && rt && rt->laidOutPass == layoutPass && rt->interactableGroups && t.phase != TouchPhase::Canceled) Drag(*b, t.position);
    if (t.phase == TouchPhase::Ended) {
      *owner = Pointer{};
      // By now the button is let up and its pointer slot is free, so Press runs with this touch
      // already finished.
      if (b && pressable) b->Press();
    } else if (t.phase == TouchPhase::Canceled) {
      *owner = Pointer{};
    }
  }
}

// ---- drawing ----

bool UiSystem::HidesTheScreen(const Graphic& graphic, const RectTransform& node, const Vec4& tint) const {
  // Answers true only for a solid, unrotated image at full alpha that reaches or passes all four
  // screen edges. Anything less certain gives false, because true means nothing beneath can be
  // seen.
  const auto* image = dynamic_cast<const Image*>(&graphic);
  if (image == nullptr || image->shape != Image::Shape::Solid || !node.screenMap.AxisAligned()) return false;
  if (tint.a * image->color.a < 1.0f) return false;
  const RectTransform::ScreenRect r = node.screenRect();
  return r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(list.screenWidth) &&
         r.y + r.height >= static_cast<float>(list.screenHeight);
}

const UiDrawList& UiSystem::BuildDrawList() {
  // Must come first: it creates the painter used below.
  GlyphAtlas& glyphAtlas = atlas();
  Layout();
  list.Clear();
  list.atlas = &glyphAtlas.atlas();
  list.screenWidth = world.input().screenWidth;
  list.screenHeight = world.input().screenHeight;
  painter->canvasScale = canvasScale;
  for (RectTransform* node : order) {
    Graphic* g = node->graphic();
    if (!g || !g->isActiveAndEnabled()) continue;
    // Skips what would not be seen: a nearly clear widget, or one whose map squashes it to a line
    // or a point.
    if (node->effectiveOpacity <= 0.002f || std::abs(node->screenMap.Determinant()) < 1e-6f) continue;
    Vec4 tint = node->effectiveTint;
    tint.a *= node->effectiveOpacity;
    painter->map = node->screenMap;
    g->Paint(*painter, *node, tint);
    // Once one graphic covers the screen the flag stays set until the next Clear. The test reads
    // the list's screen size, which is why that is filled in before painting.
    if (!list.coversScreen) list.coversScreen = HidesTheScreen(*g, *node, tint);
  }
  DrawOverlay();
  // One unclipped batch takes in all the indices, so it is added last, after the overlay, which
  // thus lies on top.
  list.batches.push_back({0, static_cast<uint32_t>(list.indices.size()), 0, 0, 0, 0});
  return list;
}

void UiSystem::DrawOverlay() {
  // Cleared before the early return, so last frame's labels do not linger once the last overlay
  // has gone.
  overlay.Clear();
  if (overlays.empty()) return;
  // deepest first, so that the lowest depth is drawn last, on top
  for (size_t i = 1; i < overlays.size(); ++i)  // an insertion sort: stable, and it allocates nothing
    for (size_t j = i; j > 0 && overlays[j - 1]->guiDepth < overlays[j]->guiDepth; --j)
      std::swap(overlays[j - 1], overlays[j]);
  // Depths 1, 5, 3 are called as 5, 3, 1. The vector stays sorted between frames, so the next sort
  // has little to move.
  for (OverlayGui* gui : overlays)
    if (gui->isActiveAndEnabled()) gui->OnGUI(overlay);
  GlyphAtlas& glyphAtlas = atlas();
  const int px = static_cast<int>(UiOverlay::kDefaultFontPixels);
  const float screenH = static_cast<float>(world.input().screenHeight);
  const Vec4 white = Rgb(0xfff6e5);
  for (const UiOverlay::LabelCall& call : overlay.Labels()) {
    const std::string_view text = overlay.TextOf(call);
    // Wraps at the rectangle's width; its height is not consulted, so a long text runs on below
    // it.
    TextLayout::Lay(glyphAtlas, text, FontFace::Regular, px, call.rect.width, true, painter->textLines);
    const float lineHeight = glyphAtlas.LineHeight(FontFace::Regular, px);
    // Turns the overlay's top-down y into the screen's bottom-up one: on a screen 1000 high, y =
    // 100 with an ascent of 25 puts the baseline at 875.
    float baseline = std::round(screenH - call.rect.y - glyphAtlas.Ascent(FontFace::Regular, px));
    for (const TextLayout::Line& line : painter->textLines) {
      float pen = std::round(call.rect.x);
      int previous = -1;
      const std::string_view run = text.substr(line.begin, line.end - line.begin);
      // NextCodepoint moves `i` on, by one byte or several, so the loop has no step of its own.
      for (size_t i = 0; i < run.size();) {
        const GlyphAtlas::Glyph g = glyphAtlas.Get(FontFace::Regular, px, TextLayout::NextCodepoint(run, i));
        // Kerning needs a pair; -1 marks the start of a line, where there is no glyph before.
        if (previous >= 0) pen += glyphAtlas.Kern(FontFace::Regular, px, previous, g.index);
        previous = g.index;
        // A glyph without pixels, such as a space, adds no quad but still moves the pen.
        if (g.width > 0) {
          // y0 counts downwards from the baseline to the glyph's top: with y0 = -20 and a height
          // of 20, the quad's bottom sits on the baseline.
          const Vec2 lo(std::round(pen + static_cast<float>(g.x0)), baseline - static_cast<float>(g.y0 + g.height));
          painter->ScreenQuad(lo, lo + Vec2(static_cast<float>(g.width), static_cast<float>(g.height)), {g.u0, g.v0},
                              {g.u1, g.v1}, white);
        }
        pen += g.advance;
      }
      // The step is rounded so that every line's baseline stays on a whole pixel.
      baseline -= std::round(lineHeight);
    }
  }
}

}  // namespace engine
