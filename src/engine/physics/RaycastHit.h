#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

// The closest hit of a ray or shape cast: the collider, the point on its surface, the
// surface's outward normal there, and how far the cast travelled to reach it.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;

  GameObject& gameObject() const;
};

}  // namespace engine
