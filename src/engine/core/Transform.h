#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, with the world-space
// view computed through the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}

  // This level's own values, relative to the parent. A setter given other bits than those held
  // marks this world matrix and every one below it as out of date.
  const Vec3& localPosition() const { return localPos; }
  const Quat& localRotation() const { return localRot; }
  const Vec3& localScale() const { return localScl; }
  void SetLocalPosition(const Vec3& p) {
    if (!SameBits(localPos, p)) { localPos = p; Changed(); }
  }
  void SetLocalRotation(const Quat& r) {
    if (!SameBits(localRot, r)) { localRot = r; Changed(); }
  }
  void SetLocalScale(const Vec3& s) {
    if (!SameBits(localScl, s)) { localScl = s; Changed(); }
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& p, const Quat& r) { SetPosition(p); SetRotation(r); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  void SetForward(const Vec3& direction);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vec3& degrees);  // about the object's own axes

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
  // The world matrix is kept and made again only after this level or one above it changed (a
  // setter, a new parent), so the many colliders of a still module cost a flag's test each. The
  // bits are those of a fresh product.
  const Mat4& localToWorld() const { return stale ? Remake() : cache.matrix; }
  // Names the world matrix localToWorld last gave (read it just after): it changes whenever the
  // matrix is made again, so a reader may keep what it worked out from the matrix.
  uint64_t worldStamp() const { return cache.stamp; }
  // Whether localToWorld would make the matrix again: this level or one above it changed since.
  bool worldStale() const { return stale; }

  GameObject& gameObject() const { return owner; }
  Transform* parent() const;

 private:
  friend class World;  // gives objects their parents

  struct WorldCache {
    uint64_t stamp = 0;  // 0: not made yet
    Mat4 matrix{1};
  };

  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  // Marks this matrix and those below out of date. A stale matrix has only stale ones below it
  // (a matrix is made after its parent's), so the walk stops at the first already stale.
  void Changed() {
    if (!stale) MarkStale();
  }
  void MarkStale();  // and gives the root a new motion version
  static void MarkStaleBelow(GameObject& object);
  const Mat4& Remake() const;

  GameObject& owner;
  Vec3 localPos{0};
  Quat localRot{1, 0, 0, 0};
  Vec3 localScl{1};
  mutable bool stale = true;
  mutable WorldCache cache;
};

}  // namespace engine
