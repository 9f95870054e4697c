/*
 * Holds the scene's virtual cameras and state-driven cameras as pointers it does not own, and
 * updates both groups once a frame. Within a group the order is that of adding.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

namespace engine {

void CameraRig::Add(VirtualCamera& camera) {
  // A camera added twice is kept once; otherwise its pipeline would run twice in a frame.
  if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end()) cameras.push_back(&camera);
}
void CameraRig::Remove(VirtualCamera& camera) { std::erase(cameras, &camera); }
void CameraRig::Add(StateDrivenCamera& camera) {
  if (std::find(drivers.begin(), drivers.end(), &camera) == drivers.end()) drivers.push_back(&camera);
}
void CameraRig::Remove(StateDrivenCamera& camera) { std::erase(drivers, &camera); }

void CameraRig::LateFrame(float dt) {
  const double time = world.clock().time();
  // the views first, so the drivers blend this frame's poses
  for (VirtualCamera* c : cameras) c->UpdatePipeline(time, dt);
  for (StateDrivenCamera* d : drivers) d->UpdateRig(dt);
}

}  // namespace engine
