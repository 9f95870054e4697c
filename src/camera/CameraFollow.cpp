/*
 * Shakes the camera on its own object by setting the noise gain at once, holding it while Update
 * counts down, then dropping it in one step.
 */
#include "camera/CameraFollow.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void CameraFollow::Start() {
  virtualCamera = gameObject().GetComponent<engine::VirtualCamera>();
  shakeNoise = virtualCamera;
}

void CameraFollow::CameraShake(float intensity, float time) {
  shakeNoise = virtualCamera;
  if (shakeNoise) shakeNoise->noise.amplitudeGain = intensity;
  // A second shake replaces the running one; times do not add up.
  shakeTimer = shakeTimerTotal = time;
  startIntenity = intensity;
}

void CameraFollow::FollowPlayer(engine::GameObject& followed) {
  if (virtualCamera) virtualCamera->SetFollow(&followed.transform());
}

void CameraFollow::Update() {
  if (shakeTimer <= 0) return;
  shakeTimer -= world().clock().deltaTime();
  if (shakeTimer <= 0) {
    shakeNoise = virtualCamera;  // taken afresh from its camera
    // The timer has run out, so t is 1: 0.01 past a 0.5 total gives 1.02, clamped, and the gain
    // ends at 0.
    const float t = std::clamp(1 - shakeTimer / shakeTimerTotal, 0.0f, 1.0f);
    if (shakeNoise) shakeNoise->noise.amplitudeGain = startIntenity + (0 - startIntenity) * t;
  }
}
