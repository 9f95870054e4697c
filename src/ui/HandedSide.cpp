/*
 * Start keeps the rect's authored anchors, pivot and position. Update compares the settings'
 * version with the last one seen, and on a change Place writes the rect afresh from the kept
 * values, so repeated switches of hand add up to no drift.
 */
#include "ui/HandedSide.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "progress/PlayerSettings.h"

void HandedSide::Start() {
  engine::RectTransform* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!rt) return;
  anchorMin = rt->anchorMin;
  anchorMax = rt->anchorMax;
  pivot = rt->pivot;
  position = rt->anchoredPosition;
  taken = true;
  Update();
}

void HandedSide::Update() {
  const PlayerSettings& settings = world().Get<PlayerSettings>();
  if (!taken || settings.version() == seen) return;
  seen = settings.version();
  Place(settings.leftHanded());
}

void HandedSide::Place(bool left) {
  engine::RectTransform* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!rt) return;
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  if (!left) return;
  if (shift != 0) {
    rt->anchoredPosition.x = position.x + shift;
    return;
  }
  // x mirrored about the parent's middle: the anchors' span, the pivot and the offset
  rt->anchorMin.x = 1 - anchorMax.x;
  // Read from the kept anchors, since rt's own anchorMin.x is already overwritten: 0.8 to 1
  // becomes 0 to 0.2.
  rt->anchorMax.x = 1 - anchorMin.x;
  rt->pivot.x = 1 - pivot.x;
  rt->anchoredPosition.x = -position.x;
}
