#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
struct Template;
}  // namespace engine

// A boss projectile: flies straight ahead for at most 3 seconds; reaching the runner it shows
// its impact and, while a run is played, gives the runner a speed boost.
class Bullet : public engine::Component {
 public:
  float speed = 6;                           // designer-set
  engine::Ref<engine::RigidBody> rb;         // designer-set
  const engine::Template* impact = nullptr;  // designer-set

  void Awake() override;
  void Update() override;

 private:
  void Detectar();
};
