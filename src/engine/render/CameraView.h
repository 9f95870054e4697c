#pragma once
#include "engine/core/Math.h"

namespace engine {

// Where the frame is seen from: the view and projection of a camera pose at a screen's
// aspect, in the world's axes (x right, y up, z forward) and GL's clip space.
struct CameraView {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 9.0f / 16.0f;
  float nearClip = 0.1f, farClip = 120;

  Mat4 view{1}, projection{1}, viewProjection{1};

  static CameraView Make(const Vec3& position, const Quat& rotation, float fieldOfView, float aspect, float nearClip,
                         float farClip);

  Vec3 forward() const { return rotation * kForward; }
  Vec3 right() const { return rotation * kRight; }
  Vec3 up() const { return rotation * kUp; }

  // A world point in pixels of a width x height screen, origin bottom-left; z is the depth in
  // [0, 1], and false when the point is behind the camera.
  bool WorldToScreen(const Vec3& world, int width, int height, Vec3& screen) const;
  // Whether a sphere can be seen at all: the six planes of the view's frustum.
  bool SphereVisible(const Vec3& centre, float radius) const;
};

}  // namespace engine
