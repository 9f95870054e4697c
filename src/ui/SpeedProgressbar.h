#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}
class UI_Fader;

// The speed boost's timer bar: counts down from timeStart on game time, shows what is left
// on its slider, and when it runs out ends the speed boost and fades itself away.
class SpeedProgressbar : public engine::Component {
 public:
  float timeStart = 5;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<UI_Fader> fade;

  // A new countdown from full.
  void UpdateProgressBar();
  // Back to full; a countdown under way goes on from there.
  void RestartProgressBar();

  float remaining() const { return time; }

  // Hidden before its countdown ends (the run's death, a continue, a restart): the end calls
  // never come, so the music's pitch is brought back here.
  void OnDisable() override;

 private:
  engine::Routine Progressbar();
  // Lowers the pitch this bar raised, once.
  void LowerPitch();
  float time = 0;
  bool pitchRaised = false;
};
