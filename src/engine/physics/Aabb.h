#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space: the broadphase's currency.
struct Aabb {
  Vec3 min{0};
  Vec3 max{0};

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
           max.y >= o.max.y && max.z >= o.max.z;
  }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Aabb Expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
  Aabb Expanded(const Vec3& by) const { return {min - by, max + by}; }
  // Half the surface area: the cost measure of the tree's insertion heuristic.
  float HalfArea() const {
    const Vec3 d = max - min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
  }
  Vec3 Center() const { return (min + max) * 0.5f; }
};

}  // namespace engine
