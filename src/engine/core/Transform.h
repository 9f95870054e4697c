#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, with the world-space
// view computed through the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}

  Vec3 localPosition{0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1};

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
  // The world matrix is kept with what it was made from (this level's values and the parent's
  // matrix) and made again only when one of them has changed, so the many colliders of a still
  // module do not multiply their chains every physics step. The bits are those of a fresh product.
  const Mat4& localToWorld() const;
  // Names the world matrix localToWorld last gave (read it just after): it changes whenever the
  // matrix is made again, so a reader may keep what it worked out from the matrix.
  uint64_t worldStamp() const { return cache.stamp; }

  // While one lives, nothing may move (the physics reading every collider's pose): each world
  // matrix is checked against what it was made from once for the whole pass, not again for
  // every collider below it.
  class StillPass {
   public:
    StillPass();
    ~StillPass();
    StillPass(const StillPass&) = delete;
    StillPass& operator=(const StillPass&) = delete;
  };

  GameObject& gameObject() const { return owner; }
  Transform* parent() const;

 private:
  struct WorldCache {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    uint64_t stamp = 0;  // 0: not made yet
    uint64_t pass = 0;   // the still pass it was last checked in
    Mat4 matrix{1};
  };

  GameObject& owner;
  mutable WorldCache cache;
};

}  // namespace engine
