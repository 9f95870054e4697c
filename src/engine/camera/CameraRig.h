#pragma once
#include <vector>

#include "engine/core/WorldService.h"

namespace engine {

class World;
class VirtualCamera;
class StateDrivenCamera;

// The world's camera rig: each frame's late work runs every active virtual camera's pipeline,
// then lets every state-driven camera choose and blend its views.
class CameraRig : public WorldService {
 public:
  explicit CameraRig(World& world) : world(world) {}

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(StateDrivenCamera& camera);
  void Remove(StateDrivenCamera& camera);

  void LateFrame(float dt) override;

 private:
  World& world;
  std::vector<VirtualCamera*> cameras;
  std::vector<StateDrivenCamera*> drivers;
};

}  // namespace engine
