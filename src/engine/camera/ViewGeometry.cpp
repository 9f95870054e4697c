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
// how much wider than its box a piece is taken to be when the scene is read near a place
constexpr float kReadSlack = 0.01f;
}  // namespace

void ViewGeometry::Gather(const World& world, const GameObject* skip) {
  source = &world;
  skipped = skip;
  coveredAll = true;
  coveredAny = false;
  Read(nullptr);
}

void ViewGeometry::GatherNear(const World& world, const GameObject* skip, const Aabb& around) {
  source = &world;
  skipped = skip;
  coveredAll = false;
  coveredAny = true;
  covered = around;
  Read(&covered);
}

void ViewGeometry::Cover(const Aabb& box) const {
  if (coveredAll || (coveredAny && covered.Contains(box))) return;
  if (!std::isfinite(box.min.x + box.min.y + box.min.z + box.max.x + box.max.y + box.max.z)) {
    coveredAll = true;  // no place to read around: read it all
    Read(nullptr);
    return;
  }
  covered = coveredAny ? covered.Union(box) : box;
  coveredAny = true;
  Read(&covered);
}

Aabb ViewGeometry::Around(const Vec3& from, const Vec3& to, float grow) {
  const float g = std::max(grow, 0.0f);
  return {glm::min(from, to) - Vec3(g), glm::max(from, to) + Vec3(g)};
}

void ViewGeometry::Read(const Aabb* region) const {
  pieces.clear();
  if (!source) return;
  Reshape();
  for (Tree& t : trees) {
    // a whole tree the queries skip (the figure, a pickup) is passed without a look at its objects
    if (t.count == 0 || t.root == skipped) continue;
    if (region) {
      if (!t.bounded || t.motion != t.root->motionVersion()) Bound(t);
      // no piece of the tree can touch the region: each would fail Add's own test on this axis
      bool apart = false;
      for (int j = 0; j < 3; ++j)
        if (!(t.bound.max[j] >= region->min[j] && t.bound.min[j] <= region->max[j])) apart = true;
      if (apart) continue;
    }
    for (uint32_t i = t.first; i < t.first + t.count; ++i) Add(drawn[i], region);
  }
}

void ViewGeometry::Reach(const Drawn& d) {
  const Mat4& m = d.object->transform().localToWorld();
  if (d.stamp == d.object->transform().worldStamp()) return;
  d.stamp = d.object->transform().worldStamp();
  const MeshRenderer& mesh = *d.mesh;
  Vec3 extent = mesh.size;
  if (mesh.shape == MeshShape::Plane) extent.y = std::max(extent.y, kPlaneThickness);
  d.centre = Vec3(m * Vec4(mesh.offset, 1));
  // the world box around the piece, straight from the matrix's columns, and a centimetre more
  // than rounding could ever take from it
  for (int j = 0; j < 3; ++j) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += std::fabs(m[i][j]) * 0.5f * std::fabs(extent[i]);
    d.reach[j] = r + kReadSlack * (1 + std::fabs(d.centre[j]) * 1e-3f);
  }
}

void ViewGeometry::Bound(Tree& t) const {
  // every drawn object counts, whether or not it gives a piece now: the box only has to hold
  // all that could
  Vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (uint32_t i = t.first; i < t.first + t.count; ++i) {
    const Drawn& d = drawn[i];
    Reach(d);
    for (int j = 0; j < 3; ++j) {
      // a side that is not a number fails Add's test by itself, and is left out here
      if (d.centre[j] + d.reach[j] > hi[j]) hi[j] = d.centre[j] + d.reach[j];
      if (d.centre[j] - d.reach[j] < lo[j]) lo[j] = d.centre[j] - d.reach[j];
    }
  }
  t.bound = {lo, hi};
  t.bounded = true;
  t.motion = t.root->motionVersion();
}

void ViewGeometry::Reshape() const {
  if (shapeOf == source && shapeScene == source->sceneVersion()) return;
  const GameObject::ChildList& roots = source->Roots();
  bool sameRoots = shapeOf == source && shapeRoots == source->rootsVersion() && trees.size() == roots.size();
  for (size_t i = 0; sameRoots && i < roots.size(); ++i) sameRoots = trees[i].root == roots[i].get();
  // most often a tree or two changed and kept their count of drawn objects (a torch lit again, a
  // pickup taken): each is listed again over its old place
  bool fits = sameRoots;
  for (size_t i = 0; fits && i < trees.size(); ++i) {
    Tree& t = trees[i];
    if (t.version == roots[i]->treeVersion()) continue;
    spareDrawn.clear();
    if (t.root->activeSelf() && !t.root->destroyed()) List(*t.root);
    if (spareDrawn.size() != t.count) {
      fits = false;
      break;
    }
    for (uint32_t k = 0; k < t.count; ++k)
      if (drawn[t.first + k].object != spareDrawn[k].object || drawn[t.first + k].mesh != spareDrawn[k].mesh)
        drawn[t.first + k] = spareDrawn[k];
    t.version = t.root->treeVersion();
    t.bounded = false;
  }
  if (fits) {
    shapeScene = source->sceneVersion();
    return;
  }
  spareDrawn.clear();
  spareTrees.clear();
  // roots keep their order as others come and go: what stayed is found further on in the old list
  size_t old = 0;
  for (const auto& root : roots) {
    Tree t{root.get(), root->treeVersion(), static_cast<uint32_t>(spareDrawn.size()), 0, false, 0, {}};
    size_t at = old;
    while (shapeOf == source && at < trees.size() && trees[at].root != t.root) ++at;
    if (shapeOf == source && at < trees.size()) {
      old = at + 1;
      if (trees[at].version == t.version) {
        spareDrawn.insert(spareDrawn.end(), drawn.begin() + trees[at].first,
                          drawn.begin() + trees[at].first + trees[at].count);
        t.count = trees[at].count;
        t.bounded = trees[at].bounded;
        t.motion = trees[at].motion;
        t.bound = trees[at].bound;
        spareTrees.push_back(t);
        continue;
      }
    }
    if (root->activeSelf() && !root->destroyed()) List(*root);
    t.count = static_cast<uint32_t>(spareDrawn.size()) - t.first;
    spareTrees.push_back(t);
  }
  drawn.swap(spareDrawn);
  trees.swap(spareTrees);
  shapeOf = source;
  shapeRoots = source->rootsVersion();
  shapeScene = source->sceneVersion();
}

void ViewGeometry::List(const GameObject& object) const {
  // what is on the layer queries skip is left out with all that is under it
  if (object.layer() == LayerMask::IgnoreRaycast || object.GetComponent<Fog>()) return;
  if (const MeshRenderer* mesh = object.GetComponent<MeshRenderer>()) spareDrawn.push_back({&object, mesh, 0, {}, {}});
  for (size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.GetChild(i);
    if (child.activeSelf() && !child.destroyed()) List(child);
  }
}

void ViewGeometry::Add(const Drawn& d, const Aabb* region) const {
  const MeshRenderer* mesh = d.mesh;
  if (!mesh->enabled()) return;
  Reach(d);
  const Vec3& centre = d.centre;
  if (region)
    for (int j = 0; j < 3; ++j)
      if (!(centre[j] + d.reach[j] >= region->min[j] && centre[j] - d.reach[j] <= region->max[j])) return;
  // the figure is left out with all that is under it (a tree it is the root of is passed whole)
  if (skipped && skipped->parent())
    for (const GameObject* o = d.object; o; o = o->parent())
      if (o == skipped) return;
  const Mat4& m = d.object->transform().localToWorld();
  Vec3 extent = mesh->size;
  if (mesh->shape == MeshShape::Plane) extent.y = std::max(extent.y, kPlaneThickness);
  const Material& mat = mesh->materials.front();
  if (mat.surface == Surface::Shadow || mat.surface == Surface::Bubble || !(mat.color.a > 0.05f)) return;
  Piece p;
  for (int i = 0; i < 3; ++i) {
    const Vec3 column = Vec3(m[i]);
    const float length = glm::length(column);
    p.axis[i] = length > 1e-6f ? column / length : Vec3(i == 0, i == 1, i == 2);
    p.half[i] = 0.5f * extent[i] * length;
  }
  p.centre = centre;
  p.mesh = const_cast<MeshRenderer*>(mesh);
  p.seeThrough = mat.color.a < kSeeThroughAlpha;
  pieces.push_back(p);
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
  // the nearest piece read so far bounds how far there is to look; what lies further out
  // cannot be nearer
  for (;;) {
    float best = std::numeric_limits<float>::max();
    for (const Piece& p : pieces) best = std::min(best, Distance(p, point));
    if (coveredAll) return best;
    if (best == std::numeric_limits<float>::max()) {
      coveredAll = true;
      Read(nullptr);
      continue;
    }
    const Aabb reach = Around(point, point, best);
    if (coveredAny && covered.Contains(reach)) return best;
    Cover(reach);
  }
}

const ViewGeometry::Piece* ViewGeometry::Cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              float grow, float& distance, bool withSeeThrough,
                                              float minSize) const {
  Cover(Around(origin, origin + direction * maxDistance, grow));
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
  Cover(Around(point, point, within));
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
