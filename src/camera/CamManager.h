#pragma once
#include "engine/core/Ref.h"
#include "game/Singleton.h"

namespace engine {
class Animator;
class GameObject;
class StateDrivenCamera;
class Transform;
class VirtualCamera;
}  // namespace engine

// The game's handle on the camera rig: aims the start, boss and follow views, switches between
// them with the rig controller's triggers "start", "boss" and "follow", and shakes a view.
class CamManager : public Singleton<CamManager> {
 public:
  engine::Ref<engine::VirtualCamera> camFollow;  // designer-set: the run view
  engine::Ref<engine::VirtualCamera> camStart;   // designer-set: the menu view
  engine::Ref<engine::VirtualCamera> camBoss;    // designer-set: the boss intro view
  engine::Ref<engine::StateDrivenCamera> stateCamera;
  engine::Ref<engine::VirtualCamera> shakeNoise;  // the view shaken last; its noise is what the countdown ends
  float shakeTimer = 0;
  float shakeTimerTotal = 0;
  float startIntenity = 0;
  engine::Ref<engine::Animator> animCam;

  // Whether the rig is still blending from one view to another.
  bool Blending() const;
  // The follow view follows and looks at the avatar.
  void FollowPlayer(engine::GameObject& target);
  // The start view follows and looks at the player's start point; then CameraStart().
  void FollowStart(engine::Transform& target);
  // The boss view follows and looks at the boss's spawn point and becomes the view.
  void FollowBoss(engine::Transform& target);
  // The follow view lets go of its target and stays where it is.
  void StopFallow();
  // Switches to the follow view.
  void CameraFollow();
  // Calms the boss and follow views and switches to the start view.
  void CameraStart();
  void CameraShakeBoss(float intensity, float time);
  void CameraShakePlayer(float intensity, float time);

  void Start() override;
  void Update() override;

 private:
  void Shake(engine::VirtualCamera* view, float intensity, float time);
  void Fire(const char* trigger);
};
