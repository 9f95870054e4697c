/*
 * Builds a camera's matrices once, then answers where a point lands on screen and whether a sphere
 * is in view from their product. Make has to come before the queries, and changing a field
 * afterwards does not update the matrices.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

CameraView CameraView::Make(const Vec3& position, const Quat& rotation, float fieldOfView, float aspect,
                            float nearClip, float farClip) {
  CameraView v;
  v.position = position;
  v.rotation = rotation;
  v.fieldOfView = fieldOfView;
  // The projection divides by the aspect, so an unusable one falls back to square.
  v.aspect = aspect > 0 ? aspect : 1;
  v.nearClip = nearClip;
  v.farClip = farClip;
  // our frame is left-handed with z forward, so the left-handed forms map it onto GL's clip space
  v.view = glm::lookAtLH(position, position + v.forward(), v.up());
  v.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), v.aspect, nearClip, farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

bool CameraView::WorldToScreen(const Vec3& world, int width, int height, Vec3& screen) const {
  const Vec4 clip = viewProjection * Vec4(world, 1);
  // w is the depth along the view direction: this rejects points behind the eye or level with it,
  // and keeps the division finite. screen is left untouched.
  if (clip.w <= 1e-6f) return false;
  const Vec3 ndc = Vec3(clip) / clip.w;
  screen = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height),
            ndc.z * 0.5f + 0.5f};
  return true;
}

bool CameraView::SphereVisible(const Vec3& c, float radius) const {
  const Mat4& m = viewProjection;
  // the rows of the matrix combine into the frustum's planes (Gribb and Hartmann)
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (const Vec4& p : planes) {
    const float len = glm::length(Vec3(p));
    // The planes are not normalised, so the radius is scaled by the normal's length instead. A
    // sphere just outside a corner can still pass.
    if (glm::dot(Vec3(p), c) + p.w < -radius * len) return false;
  }
  return true;
}

}  // namespace engine
