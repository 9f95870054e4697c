/*
 * Derives world position, rotation and scale by recursing up the parent chain, and converts world
 * values to local ones before storing them. The combined matrix is cached instead: MarkStale flags
 * it and those below, and Remake rebuilds it from the parent's.
 */
#include "engine/core/Transform.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner.parent();
  return p ? &p->transform() : nullptr;
}

namespace {
uint64_t lastStamp = 0;
uint64_t lastMotion = 0;
}  // namespace

void Transform::MarkStaleBelow(GameObject& object) {
  for (const auto& child : object.children) {
    Transform& t = child->xform;
    // Stopping at a stale child relies on its whole subtree being stale too; Remake keeps to this
    // by asking for the parent's matrix before clearing its own flag.
    if (!t.stale) {
      t.stale = true;
      MarkStaleBelow(*child);
    }
  }
}

void Transform::MarkStale() {
  stale = true;
  GameObject* root = &owner;
  while (root->parentObject) root = root->parentObject;
  // The counter is shared by all trees, so each move gives its root a number no earlier move had.
  root->movedVersion = ++lastMotion;
  MarkStaleBelow(owner);
}

const Mat4& Transform::Remake() const {
  const Transform* p = parent();
  const Mat4* above = p ? &p->localToWorld() : nullptr;
  const Mat4 local = glm::translate(Mat4(1), localPos) * glm::mat4_cast(localRot) * glm::scale(Mat4(1), localScl);
  cache.matrix = above ? *above * local : local;
  cache.stamp = ++lastStamp;
  stale = false;
  return cache.matrix;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPos) : localPos;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRot) : localRot;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScl : localScl;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  SetLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world));
}

void Transform::SetForward(const Vec3& direction) { SetRotation(LookRotation(direction, kUp)); }

Vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }

// Multiplying on the right turns the object about its own axes, not its parent's.
void Transform::Rotate(const Vec3& degrees) { SetLocalRotation(glm::normalize(localRot * Euler(degrees))); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  const Vec3 mine = localPos + localRot * (localScl * local);
  const Transform* p = parent();
  return p ? p->TransformPoint(mine) : mine;
}

// Undoes TransformPoint from the root down: with position 1, scale 2 and no rotation, 7 becomes (7
// - 1) / 2 = 3. Every scale component up the chain must be nonzero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRot) * (inParent - localPos);
  return unrotated / localScl;
}

}  // namespace engine
