#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The menu's mission card: shows what the missions manager sets for the menu (description,
// progress, reward and icon), following it while the menu shows.
class MenuMission : public engine::Component {
 public:
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> progress;
  engine::Ref<engine::Text> reward;
  engine::Ref<engine::Image> icon;

  void Update() override;

 private:
  uint32_t shownLanguage = ~uint32_t{0};
};
