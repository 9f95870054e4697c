#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}
class UI_Fader;

// The shield's timer bar: counts down from timeStart on game time, shows what is left
// on its slider, and when it runs out ends the shield and fades itself away.
class ShildProgressbar : public engine::Component {
 public:
  float timeStart = 5;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<UI_Fader> fade;

  // A new countdown from full.
  void UpdateProgress();
  // Back to full; a countdown under way goes on from there. After the countdown's end, while
  // the bar fades away, the shield is on again: the bar stays and counts down to a new end.
  void RestartProgress();

  float remaining() const { return time; }

 private:
  engine::Routine Progressbar();
  float time = 0;
  engine::RoutineId countdown = 0;
};
