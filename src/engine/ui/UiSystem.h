#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiOverlay.h"

namespace engine {

class Button;
class Canvas;
class GlyphAtlas;
class Graphic;
class OverlayGui;
class RectTransform;
class UiPainter;
class World;

// The world's user interface: lays out the screen layouts (canvases) for the screen, routes
// touches to their controls, and builds the draw list the renderer's UI pass draws over the
// 3D frame: every canvas in order, then the immediate-mode overlay, in one batch over one
// atlas. Its buffers are kept from frame to frame, so a steady frame allocates nothing.
class UiSystem : public WorldService {
 public:
  static constexpr float kHiddenOpacity = 0.01f;  // fainter than this is hidden: no touches

  explicit UiSystem(World& world);
  ~UiSystem() override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(OverlayGui& gui);
  void Unregister(OverlayGui& gui);

  // Lays out every active canvas for the input's screen size. Drawing, touch routing and
  // presses lay out first by themselves; call it to read fresh rectangles.
  void Layout();
  uint64_t pass() const { return layoutPass; }
  float scale() const { return canvasScale; }  // screen pixels per reference unit
  // The widgets of the last layout, in drawing order (later ones on top).
  const std::vector<RectTransform*>& Nodes() const { return order; }

  // The control a finger touching down here would take: the topmost shown control or
  // touch-blocking graphic under the point, if it is an interactable control.
  Button* HitTest(Vec2 screenPoint);
  // Whether a finger could press the control at its centre now. False, with the reason, when
  // it is inactive, hidden, on a widget that is leaving, not interactable, or covered.
  bool CanPress(Button& button, std::string& why);
  // Presses a control the way a finger lifting at its centre does; false, with the reason, when
  // a finger could not press it there.
  bool PressControl(Button& button, std::string& why);
  // Moves the slider on a control to value the way a finger touching it there does; false,
  // with the reason, when a finger could not reach it (or it is no slider).
  bool SlideControl(Button& button, float value, std::string& why);

  // Lays out and draws every shown widget and the overlay's labels.
  const UiDrawList& BuildDrawList();
  const UiDrawList& drawList() const { return list; }
  GlyphAtlas& atlas();

  // The touches that begin on a control are claimed here, before any component sees them;
  // a control is pressed when its touch ends inside it.
  void FrameStart(float dt) override;

 private:
  // the topmost shown control or touch-blocking graphic under the point
  RectTransform* TopAt(Vec2 screenPoint);
  // a finger on a slider's control sets its value where it is, across the control's width
  static void Drag(Button& button, Vec2 screenPoint);
  void LayoutNode(RectTransform& node, const UiAffine& parentMap, Vec2 parentMin, Vec2 parentSize, float opacity,
                  const Vec4& tint, bool interactable, bool leaving);
  void DrawOverlay();
  bool HidesTheScreen(const Graphic& graphic, const RectTransform& node, const Vec4& tint) const;

  World& world;
  std::vector<Canvas*> canvases;      // by sortOrder
  std::vector<OverlayGui*> overlays;  // by guiDepth, deepest first
  std::vector<RectTransform*> order;
  uint64_t layoutPass = 0;
  float canvasScale = 1;

  struct Pointer {
    int finger = 0;
    Ref<Button> button;
    bool used = false;
  };
  std::array<Pointer, Input::kMaxTouches> pointers{};

  std::unique_ptr<GlyphAtlas> glyphs;
  std::unique_ptr<UiPainter> painter;
  UiDrawList list;
  UiOverlay overlay;
};

}  // namespace engine
