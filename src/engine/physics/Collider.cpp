#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Shape Collider::worldShape() const { return proxy >= 0 ? physics->ProxyShape(proxy) : ComputeShape(); }

RigidBody* Collider::attachedRigidbody() const {
  if (proxy >= 0) return physics->ProxyRigidbody(proxy);
  RigidBody* rigidbody = nullptr;
  PhysicsWorld::FindBody(*this, rigidbody);
  return rigidbody;
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance >= 0)) return false;
  ShapeHit h;
  if (!CastRay(worldShape(), origin, direction / length, maxDistance, h)) return false;
  hit = {const_cast<Collider*>(this), h.point, h.normal, h.distance};
  return true;
}

Vec3 Collider::ClosestPoint(const Vec3& point) const { return engine::ClosestPoint(worldShape(), point); }

void Collider::SyncTransform() {
  if (proxy >= 0) physics->Refresh(static_cast<uint32_t>(proxy), true);
}

void Collider::OnEnable() {
  physics = &world().Get<PhysicsWorld>();
  physics->Register(*this);
}

void Collider::OnDisable() {
  // A disabled collider on a live object still tells its own object that its contacts ended;
  // a deactivated or destroyed one only tells the other side.
  if (proxy >= 0) physics->Unregister(*this, !enabled() && gameObject().activeInHierarchy());
}

const Collider::Pose& Collider::WorldPose() const {
  const Transform& t = transform();
  const Mat4& matrix = t.localToWorld();
  if (t.worldStamp() == poseStamp) return pose;
  poseStamp = t.worldStamp();
  pose.matrix = matrix;
  Vec3 column[3];
  for (int i = 0; i < 3; ++i) {
    column[i] = Vec3(pose.matrix[i]);
    pose.scale[i] = glm::length(column[i]);
  }
  // a non-uniform scale under a rotated parent shears the frame: square it up again
  const Vec3 x = pose.scale.x > 1e-12f ? column[0] / pose.scale.x : kRight;
  Vec3 y = column[1] - x * glm::dot(x, column[1]);
  const float yLength = glm::length(y);
  if (yLength > 1e-12f) y /= yLength;
  else y = glm::normalize(glm::cross(std::abs(x.z) < 0.9f ? kForward : kRight, x));
  pose.axes = glm::mat3(x, y, glm::cross(x, y));
  return pose;
}

}  // namespace engine
