#pragma once
#include "engine/core/Component.h"

namespace engine {
class Light;
}

// Fades the light next to it from the intensity it first had to finalIntensity, after an
// optional delay with the light off, and can remove its object when the fade is over: the
// short flashes of effects and the torches' flicker.
class LightIntensityFade : public engine::Component {
 public:
  float duration = 1.0f;       // designer-set
  float delay = 0.0f;          // designer-set
  float finalIntensity = 0.0f; // designer-set
  float baseIntensity = 0.0f;
  bool autodestruct = false;   // designer-set
  float p_lifetime = 0.0f;
  float p_delay = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Light* Fading();

  engine::Light* light = nullptr;  // found once: a component stays with its object
};
