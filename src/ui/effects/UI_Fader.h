#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

// Fades the opacity of the widgets under its object in or out over timeTrans, and hides its
// object when a fade-out is over.
class UI_Fader : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> uiElement;  // taken at creation from its own object
  float timeTrans = 0.5f;
  bool onEnabled = false;  // fade in each time it is activated

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Activates its object if need be, then fades from the current opacity to 1.
  void FadeIn();
  // Only with a fade group and while its object is active: fades to 0, then hides the object.
  void FadeOut();
  // Calls back a fade-out under way, so that its object is not hidden: the fades stop, and the
  // element fades in again from where it is.
  void Stay();
  // Hides its object at once (a close control's binding).
  void FecharObjeto();

 private:
  // Each step: opacity from start to end by the time since the fade began; steps come once
  // per physics step, the first at once.
  engine::Routine FadeGroupIn(engine::Ref<engine::CanvasGroup> group, float start, float end, float duration);
  engine::Routine FadeGroupOut(engine::Ref<engine::CanvasGroup> group, float start, float end, float duration);
};
