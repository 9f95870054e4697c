#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiAffine.h"

namespace engine {

class Button;
class CanvasGroup;
class Graphic;
class Slider;

// A rectangle in a screen layout, placed within its parent's rectangle: the anchors are
// fractions of the parent's rectangle (equal anchors pin a point, apart they stretch), the
// pivot is the fraction of this rectangle that sits at the anchored position, and the size
// adds to the anchors' span. Units are those of the canvas's 1080x1920 reference, y up. The
// object's transform adds scale (x, y) and rotation about z around the pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  void SetAnchor(Vec2 at) { anchorMin = anchorMax = at; }
  // The pivot's position relative to the parent's pivot (what a transform calls the local
  // position), as of the last layout; setting it moves the anchored position to match.
  Vec3 localPosition() const;
  void SetLocalPosition(const Vec3& p);

  // ---- the last layout's results ----
  // From this rectangle's space (origin at the pivot) to screen pixels, origin bottom-left.
  const UiAffine& toScreen() const { return screenMap; }
  Vec2 rectMin() const { return localMin; }    // the rectangle in its own space
  Vec2 rectSize() const { return localSize; }
  float opacity() const { return effectiveOpacity; }  // the fade groups' product down to here
  Vec4 tint() const { return effectiveTint; }         // a button's look, passed to what it holds
  bool groupsInteractable() const { return interactableGroups; }
  // Shown: laid out in the last pass, not faded out, not scaled to nothing.
  bool visible() const;

  struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
  };
  // The screen bounds of the rectangle as drawn (after scale and rotation).
  ScreenRect screenRect() const;
  bool ContainsScreenPoint(Vec2 p) const;

  // A widget on its way out (closing, handing over, fading away) takes no press, nor does
  // anything in it, from the moment it starts to leave until it is shown again: a second tap
  // on a panel that is going cannot act a second time.
  void MarkLeaving() { leavingMark = true; }
  // Called back before it was gone: it stays, and answers presses again.
  void Stay() { leavingMark = false; }
  bool leaving() const { return leavingMark; }
  void OnEnable() override { leavingMark = false; }

  // Components of this object the layout looks at, found once and again when they change.
  Graphic* graphic() { Resolve(); return cachedGraphic; }
  Button* button() { Resolve(); return cachedButton; }
  CanvasGroup* group() { Resolve(); return cachedGroup; }
  Slider* slider() { Resolve(); return cachedSlider; }

 private:
  friend class UiSystem;
  void Resolve();

  UiAffine screenMap;
  Vec2 localMin{0}, localSize{0};
  Vec2 parentAnchorPoint{0};  // the anchors' reference point in the parent's pivot space
  float effectiveOpacity = 1;
  Vec4 effectiveTint{1};
  bool interactableGroups = true;
  bool leavingGroups = false;  // it, or a widget it lies in, is leaving
  bool leavingMark = false;
  uint64_t laidOutPass = 0;

  size_t resolvedCount = static_cast<size_t>(-1);
  Graphic* cachedGraphic = nullptr;
  Button* cachedButton = nullptr;
  CanvasGroup* cachedGroup = nullptr;
  Slider* cachedSlider = nullptr;
};

}  // namespace engine
