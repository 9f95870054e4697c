/*
 * Answers questions about a widget from what the last layout pass stored in it: its screen map,
 * local rectangle, opacity and pass number. It computes no layout itself, so results are as old as
 * that pass.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vec3 RectTransform::localPosition() const {
  return {parentAnchorPoint.x + anchoredPosition.x, parentAnchorPoint.y + anchoredPosition.y, 0};
}

// Inverse of localPosition: with the anchor point at (100, 0), setting x to 130 stores an anchored
// x of 30.
void RectTransform::SetLocalPosition(const Vec3& p) {
  anchoredPosition = Vec2(p.x, p.y) - parentAnchorPoint;
}

bool RectTransform::visible() const {
  const UiSystem* ui = world().Find<UiSystem>();
  // A widget the latest pass did not reach keeps an older pass number and so counts as hidden.
  return ui && laidOutPass == ui->pass() && effectiveOpacity > UiSystem::kHiddenOpacity &&
         std::abs(screenMap.Determinant()) > 1e-6f;
}

RectTransform::ScreenRect RectTransform::screenRect() const {
  // All four corners are needed, since under rotation any of them may be the extreme one.
  const Vec2 corners[4] = {screenMap.Apply(localMin), screenMap.Apply(localMin + Vec2(localSize.x, 0)),
                           screenMap.Apply(localMin + localSize), screenMap.Apply(localMin + Vec2(0, localSize.y))};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
  Vec2 local;
  // A map squashed to nothing has no inverse, so no point hits it.
  if (!screenMap.Invert(p, local)) return false;
  return local.x >= localMin.x && local.y >= localMin.y && local.x <= localMin.x + localSize.x &&
         local.y <= localMin.y + localSize.y;
}

void RectTransform::Resolve() {
  const auto& list = gameObject().Components();
  // The component count serves as the sign of change. It starts at the largest size_t, so the
  // first call does the lookup.
  if (resolvedCount == list.size()) return;
  resolvedCount = list.size();
  cachedGraphic = gameObject().GetComponent<Graphic>();
  cachedButton = gameObject().GetComponent<Button>();
  cachedGroup = gameObject().GetComponent<CanvasGroup>();
  cachedSlider = gameObject().GetComponent<Slider>();
}

}  // namespace engine
