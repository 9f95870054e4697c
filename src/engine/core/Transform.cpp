/*
 * Converts poses between an object's local values and world space by recursing through the parent
 * transforms. The position, rotation and scale getters work the chain out on each call, while
 * localToWorld keeps its matrix and a stamp that children compare to learn that their parent's was
 * rebuilt. The world setters bring the wanted value into the parent's space and write local fields
 * only, so descendants pick the change up when next read.
 */
#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner.parent();
  return p ? &p->transform() : nullptr;
}

namespace {
uint64_t lastStamp = 0;
uint64_t lastPass = 0;
uint64_t stillPass = 0;  // 0: none under way
int stillDepth = 0;

template <class T>
bool SameBits(const T& a, const T& b) {
  // Bitwise, so an unchanged NaN still matches itself, while 0 and -0 count as a change.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Nested passes share the outermost one's number. Numbers are not reused, so a matrix checked in
// an earlier pass is checked again in this one.
Transform::StillPass::StillPass() {
  if (stillDepth++ == 0) stillPass = ++lastPass;
}

Transform::StillPass::~StillPass() {
  if (--stillDepth == 0) stillPass = 0;
}

const Mat4& Transform::localToWorld() const {
  WorldCache& c = cache;
  if (stillPass != 0 && c.pass == stillPass) return c.matrix;
  c.pass = stillPass;
  const Transform* p = parent();
  const Mat4* above = p ? &p->localToWorld() : nullptr;  // brings the parent's own up to date
  // The parent's address alone would not do: stamps come from one counter for all transforms, so a
  // new parent at a reused address cannot pass for the old one.
  if (c.stamp != 0 && c.parent == p && (!p || c.parentStamp == p->cache.stamp) && SameBits(c.position, localPosition) &&
      SameBits(c.rotation, localRotation) && SameBits(c.scale, localScale))
    return c.matrix;
  const Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
  c.matrix = above ? *above * local : local;
  c.position = localPosition;
  c.rotation = localRotation;
  c.scale = localScale;
  c.parent = p;
  c.parentStamp = p ? p->cache.stamp : 0;
  c.stamp = ++lastStamp;
  return c.matrix;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation) : localRotation;
}

// Multiplies axis by axis and ignores rotation: a child scaled (2,1,1) under a parent scaled
// (3,1,1) reads (6,1,1) even when turned a quarter.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
}

void Transform::SetForward(const Vec3& direction) { SetRotation(LookRotation(direction, kUp)); }

Vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }

void Transform::Rotate(const Vec3& degrees) { localRotation = glm::normalize(localRotation * Euler(degrees)); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  const Vec3 mine = localPosition + localRotation * (localScale * local);
  const Transform* p = parent();
  return p ? p->TransformPoint(mine) : mine;
}

// Undoes the levels from the root down, and within each one translation, then rotation, then
// scale: the reverse of TransformPoint.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
  return unrotated / localScale;
}

}  // namespace engine
