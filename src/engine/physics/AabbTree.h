#pragma once
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "engine/physics/Aabb.h"
#include "engine/physics/CellGrid.h"

namespace engine {

// The broadphase: a dynamic bounding-volume tree of boxes, kept balanced by rotations and
// built by the surface-area heuristic, so a query on a long track visits a handful of nodes
// however many colliders there are. Leaves hold a caller's item and a box a little larger
// than the item's (the margin), so that a slow mover is re-inserted only now and then.
// Queries walk the tree with a fixed stack and never allocate.
//
// Each inner node also keeps a packed copy of its grandchildren's boxes (its children's where
// a child is a leaf), four lanes wide. A change marks the copies on its way up as stale, and a
// walk packs again what it finds stale: a mover that goes in and out of the tree at every step
// pays for the few nodes a walk then reads, not for its whole path. A walk reads the packed
// copies: it goes down two levels at a time and tests four boxes together. A box query meets
// the leaves in the very order of a walk down the two-way tree, so what it reports, and in
// what order, hangs on the tree alone.
class AabbTree {
 public:
  static constexpr int32_t kNone = -1;

  // Room for that many leaves (and their inner nodes) without growing.
  void Reserve(size_t leafCount) {
    nodes.reserve(2 * leafCount);
    links.reserve(2 * leafCount);
    quads.reserve(2 * leafCount);
    stale.reserve(2 * leafCount);
    grid.Reserve(leafCount);
  }
  // A leaf for an item; returns its id.
  int32_t Insert(const Aabb& box, uint32_t item, float margin = 0);
  void Remove(int32_t leaf);
  // Follows an item's new box; re-inserts the leaf (with the margin) only when the box has
  // left the leaf's box. True when it did.
  bool Update(int32_t leaf, const Aabb& box, float margin);

  const Aabb& LeafBox(int32_t leaf) const { return At(leaf).box; }
  uint32_t Item(int32_t leaf) const { return static_cast<uint32_t>(At(leaf).child2); }
  size_t leafCount() const { return leaves; }
  int Height() const { return root == kNone ? 0 : Link(root).height; }

  // Calls visit(item) for every leaf whose box overlaps box, until visit returns false.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) const;
  // Calls report(item) for every leaf whose box overlaps box and whose item counts (as
  // counts(item), which changes nothing, says), in the order Query meets them, until report
  // returns false. For a probe that mostly meets one such leaf or none (a sphere at the feet):
  // the cells under a small box settle those at once, and the tree is walked only for more.
  template <class Counts, class Report>
  void QueryProbe(const Aabb& box, Counts&& counts, Report&& report) const {
    uint32_t only = 0;
    switch (grid.OverlapsAtMostOne(box, counts, only)) {
      case 0:
        return;
      case 1:
        report(only);
        return;
      default:
        Query(box, [&](uint32_t i) { return !counts(i) || report(i); });
    }
  }

  // Walks the leaves whose box (grown by grow on every side) meets the segment
  // origin + t * dir, t in [0, maxT], in no particular order. visit(item, maxT) returns the
  // new maxT: a hit's distance clips the rest of the walk, a negative value stops it. A short
  // segment reads the cells under it; a long one walks the tree.
  template <class Visit>
  void CastRay(const Vec3& origin, const Vec3& dir, float maxT, float grow, Visit&& visit) const;

 private:
  // What a walk reads, two to a cache line; a leaf keeps its item in child2.
  struct Node {
    Aabb box;
    int32_t child1 = kNone;
    int32_t child2 = kNone;
    bool IsLeaf() const { return child1 == kNone; }
  };
  // What only insertion and removal need.
  struct Links {
    int32_t parent = kNone;  // the next free node while the node is free
    int32_t height = 0;      // 0 for a leaf, -1 when free
  };
  static constexpr int kStackSize = 128;  // a balanced tree of a billion leaves is under 64 deep

  // Four floats, one to a lane.
  using Lanes = float __attribute__((vector_size(16)));
  using LaneMask = int32_t __attribute__((vector_size(16)));
  // An inner node's grandchildren, in the order a walk takes them: the second child's second
  // and first child, then the first child's (a child that is a leaf stands for itself). A lane
  // holds a node to go down into, or ~item for a leaf.
  struct alignas(64) Quad {
    Lanes minX, minY, minZ, maxX, maxY, maxZ;
    int32_t next[4];
    int32_t count = 0;  // the lanes in use
  };
  static constexpr int kQuadStack = 3 * kStackSize;  // up to three lanes wait per level passed

  // Packs an inner node's grandchildren afresh.
  void Pack(int32_t node) const;
  void MarkStale(int32_t node) { stale[static_cast<size_t>(node)] = 1; }
  const Quad& QuadAt(int32_t i) const {
    const Quad& q = quads[static_cast<size_t>(i)];
    if (stale[static_cast<size_t>(i)]) Pack(i);
    return q;
  }
  // One bit for each lane that is set.
  static int Bits(LaneMask m) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m));
#elif defined(__wasm_simd128__)
    return static_cast<int>(wasm_i32x4_bitmask(reinterpret_cast<v128_t>(m)));
#else
    return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
#endif
  }
  static Lanes Min(Lanes a, Lanes b) {
    const LaneMask m = a < b;
    return reinterpret_cast<Lanes>((m & reinterpret_cast<LaneMask>(a)) | (~m & reinterpret_cast<LaneMask>(b)));
  }
  static Lanes Max(Lanes a, Lanes b) {
    const LaneMask m = a > b;
    return reinterpret_cast<Lanes>((m & reinterpret_cast<LaneMask>(a)) | (~m & reinterpret_cast<LaneMask>(b)));
  }

  int32_t Allocate();
  void Free(int32_t node);
  void InsertLeaf(int32_t leaf);
  void RemoveLeaf(int32_t leaf);
  int32_t Balance(int32_t node);
  void Refit(int32_t node);
  Node& At(int32_t i) { return nodes[static_cast<size_t>(i)]; }
  const Node& At(int32_t i) const { return nodes[static_cast<size_t>(i)]; }
  Links& Link(int32_t i) { return links[static_cast<size_t>(i)]; }
  const Links& Link(int32_t i) const { return links[static_cast<size_t>(i)]; }

  std::vector<Node> nodes;
  std::vector<Links> links;
  mutable std::vector<Quad> quads;  // by node; meaningful for inner nodes
  // by node: whether its quad waits to be packed (apart from the quads, so that marking a path
  // touches a few bytes rather than a cache line a node)
  mutable std::vector<uint8_t> stale;
  CellGrid grid;                    // the leaves by cells of the ground
  int32_t root = kNone;
  int32_t freeList = kNone;
  size_t leaves = 0;
};

template <class Visit>
void AabbTree::Query(const Aabb& box, Visit&& visit) const {
  if (root == kNone) return;
  if (At(root).IsLeaf()) {
    if (At(root).box.Overlaps(box)) visit(static_cast<uint32_t>(At(root).child2));
    return;
  }
  const Lanes qMinX = Lanes{} + box.min.x, qMinY = Lanes{} + box.min.y, qMinZ = Lanes{} + box.min.z;
  const Lanes qMaxX = Lanes{} + box.max.x, qMaxY = Lanes{} + box.max.y, qMaxZ = Lanes{} + box.max.z;
  // what waits: nodes to go down into, and leaves already found (~item), in walk order
  int32_t stack[kQuadStack];
  int top = 0;
  stack[top++] = root;
  while (top > 0) {
    const int32_t at = stack[--top];
    if (at < 0) {
      if (!visit(static_cast<uint32_t>(~at))) return;
      continue;
    }
    const Quad& q = QuadAt(at);
    const LaneMask meets = (q.minX <= qMaxX) & (q.maxX >= qMinX) & (q.minY <= qMaxY) & (q.maxY >= qMinY) &
                           (q.minZ <= qMaxZ) & (q.maxZ >= qMinZ);
    const int bits = Bits(meets) & ((1 << q.count) - 1);
    assert(top + 4 <= kQuadStack);
    // the first lane is taken first, so the last goes on first; every lane is written and
    // only those that meet are kept, which spares a guess per lane
    for (int lane = 3; lane >= 0; --lane) {
      stack[top] = q.next[lane];
      top += (bits >> lane) & 1;
    }
    // what waits to be gone down into is fetched while the lanes before it are walked
    for (int k = 0; k < 4; ++k)
      if ((bits >> k) & 1 && q.next[k] >= 0) __builtin_prefetch(&quads[static_cast<size_t>(q.next[k])]);
  }
}

template <class Visit>
void AabbTree::CastRay(const Vec3& origin, const Vec3& dir, float maxT, float grow, Visit&& visit) const {
  if (root == kNone) return;
  // a zero direction component becomes a tiny one: no 0 * infinity in the slabs
  Vec3 inv;
  for (int i = 0; i < 3; ++i) {
    const float d = std::abs(dir[i]) < 1e-20f ? (dir[i] < 0 ? -1e-20f : 1e-20f) : dir[i];
    inv[i] = 1.0f / d;
  }
  if (grid.CastRay(origin, dir, inv, maxT, grow, visit)) return;
  if (At(root).IsLeaf()) {
    const Aabb& b = At(root).box;
    const Vec3 t1 = (b.min - Vec3(grow) - origin) * inv;
    const Vec3 t2 = (b.max + Vec3(grow) - origin) * inv;
    const Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
    const float tEnter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
    const float tExit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
    if (tEnter <= tExit) visit(static_cast<uint32_t>(At(root).child2), maxT);
    return;
  }
  // the slabs of four boxes at once, each grown by grow; a lane's entry distance waits with
  // it, so that what a hit has clipped since is dropped unread
  const Lanes oX = Lanes{} + origin.x, oY = Lanes{} + origin.y, oZ = Lanes{} + origin.z;
  const Lanes g = Lanes{} + grow;
  const Lanes iX = Lanes{} + inv.x, iY = Lanes{} + inv.y, iZ = Lanes{} + inv.z;
  const Lanes zero = Lanes{};
  // two stacks of single words: a pair stored as two words and read back as one would wait
  // for the stores to settle
  int32_t stack[kQuadStack];
  float enters[kQuadStack];
  int top = 0;
  stack[top] = root;
  enters[top++] = 0.0f;
  while (top > 0) {
    --top;
    const int32_t at = stack[top];
    if (enters[top] > maxT) continue;
    if (at < 0) {
      const float t = visit(static_cast<uint32_t>(~at), maxT);
      if (t < 0) return;
      if (t < maxT) maxT = t;
      continue;
    }
    const Quad& q = QuadAt(at);
    const Lanes x1 = (q.minX - g - oX) * iX, x2 = (q.maxX + g - oX) * iX;
    const Lanes y1 = (q.minY - g - oY) * iY, y2 = (q.maxY + g - oY) * iY;
    const Lanes z1 = (q.minZ - g - oZ) * iZ, z2 = (q.maxZ + g - oZ) * iZ;
    const Lanes enter = Max(Max(Min(x1, x2), Min(y1, y2)), Max(Min(z1, z2), zero));
    const Lanes exit = Min(Min(Max(x1, x2), Max(y1, y2)), Min(Max(z1, z2), Lanes{} + maxT));
    const int bits = Bits(enter <= exit) & ((1 << q.count) - 1);
    assert(top + 4 <= kQuadStack);
    for (int lane = 3; lane >= 0; --lane) {
      stack[top] = q.next[lane];
      enters[top] = enter[lane];
      top += (bits >> lane) & 1;
    }
  }
}

}  // namespace engine
