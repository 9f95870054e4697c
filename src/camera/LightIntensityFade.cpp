#include "camera/LightIntensityFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

engine::Light* LightIntensityFade::Fading() {
  if (!light) light = gameObject().GetComponent<engine::Light>();
  return light;
}

void LightIntensityFade::Awake() {
  if (engine::Light* l = Fading()) baseIntensity = l->intensity;
}

void LightIntensityFade::OnEnable() {
  // every showing fades afresh from the first intensity, not from where the last fade ended
  p_lifetime = 0;
  p_delay = delay;
  if (Fading() && delay > 0) light->SetEnabled(false);
}

void LightIntensityFade::Update() {
  Fading();
  const float dt = world().clock().deltaTime();
  if (p_delay > 0) {
    p_delay -= dt;
    if (p_delay <= 0 && light) light->SetEnabled(true);
    return;
  }
  // a duration of 0 (or less) has no fade: it is over at once
  const float fraction = duration > 0 ? p_lifetime / duration : 1.0f;
  if (fraction < 1) {
    if (light) light->intensity = baseIntensity + (finalIntensity - baseIntensity) * fraction;
    p_lifetime += dt;
  } else if (autodestruct) {
    world().Destroy(gameObject());
  }
}
