#pragma once
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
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

  // A leaf for an item; returns its id.
  int32_t Insert(const Aabb& box, uint32_t item, float margin = 0);
  void Remove(int32_t leaf);
  // Follows an item's new box; re-inserts the leaf (with the margin) only when the box has
  // left the leaf's box. True when it did.
  bool Update(int32_t leaf, const Aabb& box, float margin);

  const Aabb& LeafBox(int32_t leaf) const { return nodes[static_cast<size_t>(leaf)].box; }
  uint32_t Item(int32_t leaf) const { return nodes[static_cast<size_t>(leaf)].item; }
  size_t leafCount() const { return leaves; }
  int Height() const { return root == kNone ? 0 : nodes[static_cast<size_t>(root)].height; }

  // Calls visit(item) for every leaf whose box overlaps box, until visit returns false.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) const;

  // Walks the leaves whose box (grown by grow on every side) meets the segment
  // origin + t * dir, t in [0, maxT], nearest first where it can. visit(item, maxT) returns the
  // new maxT (a hit's distance clips the search; a negative value stops it).
  template <class Visit>
  void CastRay(const Vec3& origin, const Vec3& dir, float maxT, float grow, Visit&& visit) const;

 private:
  struct Node {
    Aabb box;
    int32_t parent = kNone;  // the next free node while the node is free
    int32_t child1 = kNone;
    int32_t child2 = kNone;
    int32_t height = 0;  // 0 for a leaf, -1 when free
    uint32_t item = 0;
    bool IsLeaf() const { return child1 == kNone; }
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

  std::vector<Node> nodes;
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
      if (!visit(node.item)) return;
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
  // entry distance of the segment into a node's box, or a value beyond maxT when it misses
  auto enter = [&](const Node& node) {
    const Vec3 t1 = (node.box.min - g - origin) * inv;
    const Vec3 t2 = (node.box.max + g - origin) * inv;
    const Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
    const float tEnter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
    const float tExit = std::min(std::min(hi.x, hi.y), hi.z);
    return tEnter <= tExit ? tEnter : std::numeric_limits<float>::infinity();
  };
  struct Entry {
    int32_t node;
    float t;
  };
  Entry stack[kStackSize];
  int top = 0;
  const float t0 = enter(At(root));
  if (t0 > maxT) return;
  stack[top++] = {root, t0};
  while (top > 0) {
    const Entry e = stack[--top];
    if (e.t > maxT) continue;  // a nearer hit has clipped the segment since
    const Node& node = At(e.node);
    if (node.IsLeaf()) {
      maxT = visit(node.item, maxT);
      if (maxT < 0) return;
      continue;
    }
    const float t1 = enter(At(node.child1));
    const float t2 = enter(At(node.child2));
    assert(top + 2 <= kStackSize);
    // the nearer child goes on top, so its hits clip the farther one
    if (t1 <= t2) {
      if (t2 <= maxT) stack[top++] = {node.child2, t2};
      if (t1 <= maxT) stack[top++] = {node.child1, t1};
    } else {
      if (t1 <= maxT) stack[top++] = {node.child1, t1};
      if (t2 <= maxT) stack[top++] = {node.child2, t2};
    }
  }
}

}  // namespace engine
