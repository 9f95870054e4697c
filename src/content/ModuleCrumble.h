#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class RigidBody;
}

namespace content {

// Breaks a module up while it falls away behind the runner: its pieces crack and the whole
// tips over, so the stones tilt as they drop into the fog instead of sinking level. The far
// vault that stands round a straight ("Vault") is put away as the fall begins. The track
// lays the module afresh, pose and all, when the pool hands it out again, and the cracks go.
// Between falls it is switched off (the Block switches it on as the fall begins), so a module
// on the track costs nothing a frame.
class ModuleCrumble : public engine::Component {
 public:
  float degreesPerSecond = 35.0f;

  void Awake() override;
  void Update() override;

 private:
  static void Crack(engine::GameObject& piece, float amount);
  void Gather(engine::GameObject& piece);

  engine::RigidBody* body = nullptr;
  // the module's looks, gathered when a fall begins: its pieces stay the same while it falls
  std::vector<engine::Ref<engine::MeshRenderer>> looks;
  float falling = 0;  // seconds since the fall began; 0 while on the track
  float shownCrack = -1;  // what the looks were last given in this fall
  bool cracked = false;
};

}  // namespace content
