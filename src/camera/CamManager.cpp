/*
 * Drives a camera rig in two separate steps: the Follow methods set what a virtual camera follows
 * and looks at, and Fire sends the animator trigger that changes the view. Both shakes go through
 * Shake, which raises one view's noise and starts a timer that Update runs down. Because there is
 * a single set of shake fields, a new shake replaces the previous one's view, strength and time.
 */
#include "camera/CamManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "progress/PlayerSettings.h"

void CamManager::Start() {
  stateCamera = gameObject().GetComponent<engine::StateDrivenCamera>();
  animCam = gameObject().GetComponent<engine::Animator>();
  CameraStart();
}

// Without a StateDrivenCamera on this object the answer is false.
bool CamManager::Blending() const { return stateCamera && stateCamera->IsBlending(); }

void CamManager::Fire(const char* trigger) {
  if (animCam) animCam->SetTrigger(trigger);
}

void CamManager::FollowPlayer(engine::GameObject& target) {
  if (!camFollow) return;
  camFollow->SetFollow(&target.transform());
  camFollow->SetLookAt(&target.transform());
}

void CamManager::FollowStart(engine::Transform& target) {
  if (camStart) {
    camStart->SetFollow(&target);
    camStart->SetLookAt(&target);
  }
  // The switch to the start view happens even when camStart is unset.
  CameraStart();
}

void CamManager::FollowBoss(engine::Transform& target) {
  if (camBoss) {
    camBoss->SetFollow(&target);
    camBoss->SetLookAt(&target);
  }
  Fire("boss");
}

void CamManager::StopFallow() {
  if (!camFollow) return;
  camFollow->SetFollow(nullptr);
  camFollow->SetLookAt(nullptr);
}

void CamManager::CameraFollow() { Fire("follow"); }

void CamManager::CameraStart() {
  if (camBoss) camBoss->noise.amplitudeGain = 0;
  if (camFollow) camFollow->noise.amplitudeGain = 0;
  Fire("start");
}

void CamManager::Shake(engine::VirtualCamera* view, float intensity, float time) {
  // a player who asked for reduced motion gets no shake, nor the tilt it rolls the view by; the
  // shake's timer runs all the same
  if (world().Get<PlayerSettings>().reducedMotion()) intensity = 0;
  shakeNoise = view;
  if (view) view->noise.amplitudeGain = intensity;
  shakeTimer = shakeTimerTotal = time;
  startIntenity = intensity;
}

void CamManager::CameraShakeBoss(float intensity, float time) { Shake(camBoss.Get(), intensity, time); }
void CamManager::CameraShakePlayer(float intensity, float time) { Shake(camFollow.Get(), intensity, time); }

void CamManager::Update() {
  // Zero or less means no shake is running, so the ending below runs once per shake.
  if (shakeTimer <= 0) return;
  shakeTimer -= world().clock().deltaTime();
  if (shakeTimer <= 0 && shakeNoise) {
    // the shake holds its full strength to the end and then stops
    const float t = std::clamp(1 - shakeTimer / shakeTimerTotal, 0.0f, 1.0f);
    // The timer is at or below zero here, so t clamps to 1 and the gain becomes 0: with strength
    // 3, a total of 0.5 and a timer of -0.01, 1.02 clamps to 1 and 3 + (0 - 3) * 1 = 0.
    shakeNoise->noise.amplitudeGain = startIntenity + (0 - startIntenity) * t;
  }
}
