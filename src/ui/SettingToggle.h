#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "progress/PlayerSettings.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The face of one of the settings panel's switches: a pill whose knob stands right and lit
// when the choice is on, left and dark when it is off, so the state reads by its place as well
// as its colour. It follows the stored choice, however it changed.
class SettingToggle : public engine::Component {
 public:
  PlayerSettings::Toggle toggle = PlayerSettings::Toggle::Haptics;  // designer-set
  engine::Ref<engine::Image> track;                                  // designer-set: the pill
  engine::Ref<engine::RectTransform> knob;                           // designer-set
  engine::Vec4 onColor{1};                                           // designer-set
  engine::Vec4 offColor{0.2f, 0.2f, 0.2f, 1};                        // designer-set
  float knobTravel = 34;  // designer-set: reference units from the middle to either end

  void OnEnable() override;
  void Update() override;
  // The face for on or off.
  void Show(bool on);

 private:
  uint32_t seen = 0;
};
