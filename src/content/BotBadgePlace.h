#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}
class GUIMannager;

namespace content {

// Keeps the bot's badge clear of what the screen shows beneath it: in the menu it hangs under
// the mission card; elsewhere it sits at the right of the HUD's second row, beside the
// distance and under the pause control, where the run's counters leave room.
class BotBadgePlace : public engine::Component {
 public:
  static constexpr engine::Vec2 kInMenu{0, -436};
  static constexpr engine::Vec2 kInRun{-48, -210};

  engine::Ref<engine::RectTransform> pill;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<GUIMannager> gui;
  bool inMenu = false, placed = false;
};

}  // namespace content
