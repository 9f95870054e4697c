#pragma once
#include <cstdint>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

// Base of the colliders: a shape that follows its object's world transform (position,
// rotation and scale), on its object's layer, solid or a trigger volume. It takes part in the
// physics while it is active and enabled: it joins the world's PhysicsWorld when it becomes
// so, and leaves it, ending its trigger contacts and its ignored pairs, when its object is
// deactivated or destroyed or the collider is disabled.
//
// The physics reads the fields and the pose when the collider is switched on, at every
// physics step and when SyncTransform is called; a query between steps sees the last of those.
class Collider : public Component {
 public:
  bool isTrigger = false;

  // The shape in the world as the physics sees it now (computed afresh while switched off).
  Shape worldShape() const;
  Aabb bounds() const { return worldShape().Bounds(); }
  // The rigid body that carries it: the nearest one on its object or above, or none.
  RigidBody* attachedRigidbody() const;
  // A ray against this collider alone, whatever its layer or trigger flag.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;
  Vec3 ClosestPoint(const Vec3& point) const;
  // Reads the fields and the pose now, for a query that must see a change before the next step.
  void SyncTransform();
  bool registered() const { return proxy >= 0; }

  // The shape given by the fields and the object's current world transform.
  virtual Shape ComputeShape() const = 0;
  // The fields ComputeShape reads besides the pose, as numbers (at most kMaxShapeFields): while
  // they and the world matrix stay the same, so does the shape.
  static constexpr int kMaxShapeFields = 8;
  virtual int ShapeFields(float* out) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The object's world transform as origin, unit axes and the scale along each.
  struct Pose {
    Mat4 matrix;
    glm::mat3 axes;
    Vec3 scale;
    Vec3 Point(const Vec3& local) const { return Vec3(matrix * Vec4(local, 1.0f)); }
  };
  // Worked out again only when the world matrix has changed: most colliders stand still.
  const Pose& WorldPose() const;
  PhysicsWorld* physicsWorld() const { return physics; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics = nullptr;
  int32_t proxy = -1;
  mutable Pose pose{};
  mutable uint64_t poseStamp = 0;
};

}  // namespace engine
