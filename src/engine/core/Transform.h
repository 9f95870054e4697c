#pragma once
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
  Mat4 localToWorld() const;

  // While one lives, nothing may move: world matrices read meanwhile reuse the last parent's
  // product instead of walking its chain again (siblings read one after another share it).
  class SharedParents {
   public:
    SharedParents();
    ~SharedParents();
    SharedParents(const SharedParents&) = delete;
    SharedParents& operator=(const SharedParents&) = delete;
  };

  GameObject& gameObject() const { return owner; }
  Transform* parent() const;

 private:
  GameObject& owner;
};

}  // namespace engine
