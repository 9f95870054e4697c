#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class UI_Fader;

// The loading panel: a progress display that holds for at least timeStart and while the
// camera rig still blends to its menu view, then hands over to the menu.
class Loading : public engine::Component {
 public:
  float timeStart = 1.5f;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Text> progresstext;

  void Awake() override;
  void StartLoadindFadeIn();
  void StartLoadind();

 private:
  engine::Routine LoadingScreen();
  engine::Ref<UI_Fader> fade;
};
