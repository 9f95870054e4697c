#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner.parent();
  return p ? &p->transform() : nullptr;
}

namespace {
// a few slots by address: the pieces of one module and their groups stay in them together
constexpr size_t kSharedSlots = 64;
struct SharedSlot {
  const Transform* owner = nullptr;
  Mat4 matrix{1};
};
int sharing = 0;
SharedSlot shared[kSharedSlots];

size_t SlotOf(const Transform* t) { return (reinterpret_cast<uintptr_t>(t) >> 4) % kSharedSlots; }
}  // namespace

Transform::SharedParents::SharedParents() { ++sharing; }

Transform::SharedParents::~SharedParents() {
  if (--sharing == 0)
    for (SharedSlot& slot : shared) slot.owner = nullptr;
}

Mat4 Transform::localToWorld() const {
  Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
  const Transform* p = parent();
  if (!p) return local;
  if (sharing == 0) return p->localToWorld() * local;
  SharedSlot& slot = shared[SlotOf(p)];
  if (slot.owner != p) {
    const Mat4 m = p->localToWorld();  // may fill its own parents' slots on the way
    SharedSlot& mine = shared[SlotOf(p)];
    mine.matrix = m;
    mine.owner = p;
    return m * local;
  }
  return slot.matrix * local;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation) : localRotation;
}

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

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
  return unrotated / localScale;
}

}  // namespace engine
