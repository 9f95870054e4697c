/*
 * Checks each frame whether the menu panel is active, and rewrites the pill's rect only when the
 * answer changes.
 */
#include "content/BotBadgePlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/GUIMannager.h"

namespace content {

void BotBadgePlace::Start() { gui = world().FindObjectOfType<GUIMannager>(); }

void BotBadgePlace::Update() {
  engine::RectTransform* rect = pill.Get();
  if (rect == nullptr) return;
  const GUIMannager* screens = gui.Get();
  const bool menuShown = screens != nullptr && screens->pl_menu.Get() && screens->pl_menu->activeInHierarchy();
  // Without placed, a first frame outside the menu would match inMenu's initial false and leave
  // the pill at its built menu position.
  if (placed && menuShown == inMenu) return;
  placed = true;
  inMenu = menuShown;
  const engine::Vec2 corner = inMenu ? engine::Vec2(0.5f, 1) : engine::Vec2(1, 1);
  // Anchors and pivot share one corner, so in a run the pill's top right corner sits 48 left of
  // and 210 below its parent's.
  rect->SetAnchors(corner, corner);
  rect->pivot = corner;
  rect->anchoredPosition = inMenu ? kInMenu : kInRun;
}

}  // namespace content
