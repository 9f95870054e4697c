#pragma once
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

// The broadphase: a dynamic bounding-volume tree of boxes, kept balanced by rotations and
// built by the surface-area heuristic, so a query on a long track visits a handful of nodes
// however many colliders there are. Leaves hold a caller's item and a box a little larger
// than the item's (the margin), so that a slow mover is re-inserted only now and then.
// Queries walk the tree with a fixed stack and never allocate.
class AabbTree {
 public:
  static constexpr int32_t kNone = -1;

  // Room for that many leaves (and their inner nodes) without growing.
  void Reserve(size_t leafCount) {
    nodes.reserve(2 * leafCount);
    links.reserve(2 * leafCount);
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

  // Walks the leaves whose box (grown by grow on every side) meets the segment
  // origin + t * dir, t in [0, maxT]. visit(item, maxT) returns the new maxT: a hit's distance
  // clips the rest of the walk, a negative value stops it.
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
  int32_t root = kNone;
  int32_t freeList = kNone;
  size_t leaves = 0;
};

template <class Visit>
void AabbTree::Query(const Aabb& box, Visit&& visit) const {
  if (root == kNone) return;
  int32_t stack[kStackSize];
  int top = 0;
  stack[top++] = root;
  while (top > 0) {
    const Node& node = At(stack[--top]);
    if (!node.box.Overlaps(box)) continue;
    if (node.IsLeaf()) {
      if (!visit(static_cast<uint32_t>(node.child2))) return;
    } else {
      assert(top + 2 <= kStackSize);
      stack[top++] = node.child1;
      stack[top++] = node.child2;
    }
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
  const Vec3 g(grow);
  // Most nodes miss the box around the segment, which is cheap to test; the slabs then
  // settle the leaves. Both shrink as hits clip the segment. Only a long slanted segment has a
  // box so much wider than itself that the slabs are worth testing on the inner nodes too.
  const Vec3 spread = glm::abs(dir);
  const float across = spread.x + spread.y + spread.z - std::max(spread.x, std::max(spread.y, spread.z));
  const bool slabInner = std::min(maxT, 1e18f) * across > 4.0f;
  Aabb around;
  auto clip = [&](float t) {
    const Vec3 end = origin + dir * std::min(t, 1e18f);
    around = {glm::min(origin, end) - g, glm::max(origin, end) + g};
  };
  clip(maxT);
  auto meets = [&](const Node& node) {
    const Vec3 t1 = (node.box.min - g - origin) * inv;
    const Vec3 t2 = (node.box.max + g - origin) * inv;
    const Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
    const float tEnter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
    const float tExit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
    return tEnter <= tExit;
  };
  int32_t stack[kStackSize];
  int top = 0;
  stack[top++] = root;
  while (top > 0) {
    const Node& node = At(stack[--top]);
    if (!node.box.Overlaps(around)) continue;
    if ((slabInner || node.IsLeaf()) && !meets(node)) continue;
    if (node.IsLeaf()) {
      const float t = visit(static_cast<uint32_t>(node.child2), maxT);
      if (t < 0) return;
      if (t < maxT) {
        maxT = t;
        clip(maxT);
      }
      continue;
    }
    assert(top + 2 <= kStackSize);
    stack[top++] = node.child2;
    stack[top++] = node.child1;
  }
}

}  // namespace engine
