#include "camera/FogFollowCamera.h"

void FogFollowCamera::Update() {
  engine::GameObject* camera = cam.Get();
  if (!camera) return;
  const engine::Vec3 at = camera->transform().position();
  // the layer hangs under the camera: the height is taken off, the sideways offsets added
  transform().SetPosition({at.x + Offset.x, at.y - Offset.y, at.z + Offset.z});
}
