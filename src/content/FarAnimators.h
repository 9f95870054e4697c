#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
}  // namespace engine

namespace content {

// On a module's root: culls the animators below it that may be culled (a coin's spin) while no
// animated piece of the module can be drawn: beyond the lens's far clip, or wholly behind the
// lens (a module the runner has left), with room for the pieces' reach from the root. What is
// drawn is posed as ever: an animator no longer culled poses its object at once, at the time it
// has reached.
class FarAnimators : public engine::Component {
 public:
  // how far from the module's root its animated pieces may lie: the coin row's last coin is
  // some 4 m along it, and a lane aside
  static constexpr float kReach = 8.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Gather(engine::GameObject& object);
  void Judge();
  void Cull(bool value);

  std::vector<engine::Ref<engine::Animator>> animators;
  engine::Ref<engine::GameObject> camera;
  const engine::Camera* lens = nullptr;
  bool culled = false;
};

}  // namespace content
