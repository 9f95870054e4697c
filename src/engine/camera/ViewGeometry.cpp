#include "engine/render/Fog.h"
#include "engine/camera/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// a plane is drawn without depth; the camera treats it as a thin slab
constexpr float kPlaneThickness = 0.02f;
// a faded piece below this opacity lets the eye through
constexpr float kSeeThroughAlpha = 0.6f;
}  // namespace

void ViewGeometry::Gather(const World& world, const GameObject* skip) {
  pieces.clear();
  for (const auto& root : world.Roots())
    if (root->activeSelf() && !root->destroyed()) Walk(*root, skip);
}

void ViewGeometry::Walk(const GameObject& object, const GameObject* skip) {
  if (&object == skip || object.layer == LayerMask::IgnoreRaycast || object.GetComponent<Fog>()) return;
  if (const MeshRenderer* mesh = object.GetComponent<MeshRenderer>(); mesh && mesh->enabled()) {
    const Material& mat = mesh->materials.front();
    if (mat.surface != Surface::Shadow && mat.surface != Surface::Bubble && mat.color.a > 0.05f) {
      const Mat4& m = object.transform().localToWorld();
      Piece p;
      Vec3 extent = mesh->size;
      if (mesh->shape == MeshShape::Plane) extent.y = std::max(extent.y, kPlaneThickness);
      for (int i = 0; i < 3; ++i) {
        const Vec3 column = Vec3(m[i]);
        const float length = glm::length(column);
        p.axis[i] = length > 1e-6f ? column / length : Vec3(i == 0, i == 1, i == 2);
        p.half[i] = 0.5f * extent[i] * length;
      }
      p.centre = Vec3(m * Vec4(mesh->offset, 1));
      p.mesh = const_cast<MeshRenderer*>(mesh);
      p.seeThrough = mat.color.a < kSeeThroughAlpha;
      pieces.push_back(p);
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.GetChild(i);
    if (child.activeSelf() && !child.destroyed()) Walk(child, skip);
  }
}

float ViewGeometry::Distance(const Piece& piece, const Vec3& point) {
  const Vec3 d = point - piece.centre;
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    const float out = std::fabs(glm::dot(d, piece.axis[i])) - piece.half[i];
    if (out > 0) sum += out * out;
  }
  return std::sqrt(sum);
}

float ViewGeometry::Enter(const Piece& piece, const Vec3& origin, const Vec3& direction, float grow) {
  // slabs along the piece's own axes
  const Vec3 d = origin - piece.centre;
  float tNear = 0, tFar = std::numeric_limits<float>::max();
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(d, piece.axis[i]);
    const float v = glm::dot(direction, piece.axis[i]);
    const float h = piece.half[i] + grow;
    if (std::fabs(o) > h) inside = false;
    if (std::fabs(v) < 1e-9f) {
      if (std::fabs(o) > h) return -1;
      continue;
    }
    float t0 = (-h - o) / v, t1 = (h - o) / v;
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return -1;
  }
  return inside ? -1 : tNear;
}

float ViewGeometry::Clearance(const Vec3& point) const {
  float best = std::numeric_limits<float>::max();
  for (const Piece& p : pieces) best = std::min(best, Distance(p, point));
  return best;
}

const ViewGeometry::Piece* ViewGeometry::Cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              float grow, float& distance, bool withSeeThrough,
                                              float minSize) const {
  const Piece* hit = nullptr;
  distance = maxDistance;
  for (const Piece& p : pieces) {
    if (p.seeThrough && !withSeeThrough) continue;
    if (minSize > 0 && 2 * std::max(p.half.x, std::max(p.half.y, p.half.z)) < minSize) continue;
    const float t = Enter(p, origin, direction, grow);
    if (t >= 0 && t < distance) {
      distance = t;
      hit = &p;
    }
  }
  return hit;
}

const ViewGeometry::Piece* ViewGeometry::Near(const Vec3& point, float within) const {
  const Piece* best = nullptr;
  float nearest = within;
  for (const Piece& p : pieces)
    if (const float d = Distance(p, point); d < nearest) {
      nearest = d;
      best = &p;
    }
  return best;
}

const ViewGeometry::Piece* ViewGeometry::Hiding(const Vec3& eye, const Vec3& point) const {
  const Vec3 along = point - eye;
  const float length = glm::length(along);
  if (length < 1e-5f) return nullptr;
  float distance = 0;
  // a piece the point itself lies in (a foot in a floor's top) does not hide it
  const Piece* hit = Cast(eye, along / length, length, 0, distance, false);
  if (hit && Distance(*hit, point) <= 1e-4f) return nullptr;
  return hit;
}

}  // namespace engine
