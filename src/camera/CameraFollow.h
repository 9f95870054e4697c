#pragma once
#include "engine/core/Ref.h"
#include "game/Singleton.h"

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

// A plain follower for a single virtual camera, with its own shake; kept for scenes without
// the full rig.
class CameraFollow : public Singleton<CameraFollow> {
 public:
  engine::Transform* target = nullptr;  // declared for the designer; the follower does not read it
  float shakeTimer = 0;
  float shakeTimerTotal = 0;
  float startIntenity = 0;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  engine::Ref<engine::VirtualCamera> shakeNoise;  // whose noise the shake turns up

  void CameraShake(float intensity, float time);
  // The camera follows the target; what it looks at does not change.
  void FollowPlayer(engine::GameObject& target);

  void Start() override;
  void Update() override;
};
