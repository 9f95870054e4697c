#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class BoxCollider;
struct Template;
}  // namespace engine

// An enemy on a track module. While a run is played it watches a line ahead of itself and
// attacks when the runner is on it, once per attack's length; a boss enemy attacks once and
// leaves. What harms the runner comes with the template (a swinging obstacle, a shot).
class Enemy : public engine::Component {
 public:
  Enemy();

  uint32_t layerAttack = 0;                      // designer-set: the layers the watch line can hit
  bool isBoss = false;                           // designer-set
  float distanceAttack = 0;                      // designer-set: length of the watch line
  float timeAttack = 1;                          // designer-set: an attack's length, and each step of leaving
  engine::Ref<engine::GameObject> checkCollision;  // designer-set: where the watch line starts
  engine::Ref<engine::Animator> anim;            // designer-set: triggers "attack" and "out"
  const engine::Template* particleOut = nullptr;  // designer-set: copied where it stands when it leaves
  std::string effectAttack;                      // designer-set: the attack's sound
  engine::Ref<engine::BoxCollider> bx;           // its body
  bool attacking = false;

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Attack();
  engine::Routine Out();
};
