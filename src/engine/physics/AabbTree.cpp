#include "engine/physics/AabbTree.h"

#include <algorithm>

namespace engine {

int32_t AabbTree::Allocate() {
  if (freeList == kNone) {
    nodes.emplace_back();
    links.emplace_back();
    quads.emplace_back();
    stale.push_back(1);
    return static_cast<int32_t>(nodes.size() - 1);
  }
  const int32_t i = freeList;
  freeList = Link(i).parent;
  At(i) = Node{};
  Link(i) = Links{};
  MarkStale(i);
  return i;
}

void AabbTree::Free(int32_t i) {
  Link(i).parent = freeList;
  Link(i).height = -1;
  freeList = i;
}

int32_t AabbTree::Insert(const Aabb& box, uint32_t item, float margin) {
  const int32_t leaf = Allocate();
  At(leaf).box = box.Expanded(margin);
  At(leaf).child2 = static_cast<int32_t>(item);
  InsertLeaf(leaf);
  grid.Add(leaf, item, At(leaf).box);
  ++leaves;
  return leaf;
}

void AabbTree::Remove(int32_t leaf) {
  grid.Remove(leaf, At(leaf).box);
  RemoveLeaf(leaf);
  Free(leaf);
  --leaves;
}

bool AabbTree::Update(int32_t leaf, const Aabb& box, float margin) {
  if (At(leaf).box.Contains(box)) return false;
  grid.Remove(leaf, At(leaf).box);
  RemoveLeaf(leaf);
  At(leaf).box = box.Expanded(margin);
  InsertLeaf(leaf);
  grid.Add(leaf, static_cast<uint32_t>(At(leaf).child2), At(leaf).box);
  return true;
}

void AabbTree::InsertLeaf(int32_t leaf) {
  if (root == kNone) {
    root = leaf;
    Link(root).parent = kNone;
    return;
  }
  // walk down to the sibling that makes the cheapest tree by surface area
  const Aabb box = At(leaf).box;
  int32_t index = root;
  while (!At(index).IsLeaf()) {
    const Node& n = At(index);
    const float area = n.box.HalfArea();
    const float combined = n.box.Union(box).HalfArea();
    const float cost = 2 * combined;                // a new parent of this node and the leaf
    const float inherited = 2 * (combined - area);  // what going deeper adds on the way
    auto descend = [&](int32_t child) {
      const Node& c = At(child);
      const float grown = c.box.Union(box).HalfArea();
      return (c.IsLeaf() ? grown : grown - c.box.HalfArea()) + inherited;
    };
    const int32_t c1 = n.child1, c2 = n.child2;
    // the level after next is read while this one is weighed
    for (const int32_t c : {c1, c2})
      if (!At(c).IsLeaf()) {
        __builtin_prefetch(&At(At(c).child1));
        __builtin_prefetch(&At(At(c).child2));
      }
    const float cost1 = descend(c1);
    const float cost2 = descend(c2);
    if (cost < cost1 && cost < cost2) break;
    // a pick by mask, not by a guess that fails half the time
    const int32_t first = -static_cast<int32_t>(cost1 < cost2);
    index = (c1 & first) | (c2 & ~first);
  }
  const int32_t sibling = index;
  const int32_t oldParent = Link(sibling).parent;
  const int32_t newParent = Allocate();
  At(newParent).box = box.Union(At(sibling).box);
  At(newParent).child1 = sibling;
  At(newParent).child2 = leaf;
  Link(newParent).parent = oldParent;
  Link(newParent).height = Link(sibling).height + 1;
  Link(sibling).parent = newParent;
  Link(leaf).parent = newParent;
  if (oldParent == kNone) {
    root = newParent;
  } else if (At(oldParent).child1 == sibling) {
    At(oldParent).child1 = newParent;
  } else {
    At(oldParent).child2 = newParent;
  }
  Refit(Link(leaf).parent);
}

void AabbTree::RemoveLeaf(int32_t leaf) {
  if (leaf == root) {
    root = kNone;
    return;
  }
  const int32_t parent = Link(leaf).parent;
  const int32_t grandParent = Link(parent).parent;
  const int32_t sibling = At(parent).child1 == leaf ? At(parent).child2 : At(parent).child1;
  if (grandParent == kNone) {
    root = sibling;
    Link(sibling).parent = kNone;
    Free(parent);
    return;
  }
  if (At(grandParent).child1 == parent) At(grandParent).child1 = sibling;
  else At(grandParent).child2 = sibling;
  Link(sibling).parent = grandParent;
  Free(parent);
  Refit(grandParent);
}

// From a changed node up to the root: rebalance, then fix heights and boxes.
void AabbTree::Refit(int32_t index) {
  while (index != kNone) {
    index = Balance(index);
    Node& n = At(index);
    Link(index).height = 1 + std::max(Link(n.child1).height, Link(n.child2).height);
    n.box = At(n.child1).box.Union(At(n.child2).box);
    MarkStale(index);
    index = Link(index).parent;
  }
}

// One rotation when a node's subtrees differ in height by more than one; returns the node now
// in its place.
int32_t AabbTree::Balance(int32_t iA) {
  if (At(iA).IsLeaf() || Link(iA).height < 2) return iA;
  const int32_t iB = At(iA).child1, iC = At(iA).child2;
  const int32_t balance = Link(iC).height - Link(iB).height;
  if (balance >= -1 && balance <= 1) return iA;
  // lift the taller child (U) above A; A keeps the other child (S) and one grandchild
  const bool liftC = balance > 1;
  const int32_t iU = liftC ? iC : iB;
  const int32_t iS = liftC ? iB : iC;
  const int32_t iF = At(iU).child1, iG = At(iU).child2;
  const int32_t above = Link(iA).parent;
  At(iU).child1 = iA;
  Link(iU).parent = above;
  Link(iA).parent = iU;
  if (above == kNone) root = iU;
  else if (At(above).child1 == iA) At(above).child1 = iU;
  else At(above).child2 = iU;
  // the taller grandchild stays under U, the shorter moves to A
  const bool keepF = Link(iF).height > Link(iG).height;
  const int32_t iKeep = keepF ? iF : iG, iMove = keepF ? iG : iF;
  At(iU).child2 = iKeep;
  if (liftC) At(iA).child2 = iMove;
  else At(iA).child1 = iMove;
  Link(iMove).parent = iA;
  At(iA).box = At(iS).box.Union(At(iMove).box);
  Link(iA).height = 1 + std::max(Link(iS).height, Link(iMove).height);
  At(iU).box = At(iA).box.Union(At(iKeep).box);
  Link(iU).height = 1 + std::max(Link(iA).height, Link(iKeep).height);
  MarkStale(iA);  // and U, by the caller
  return iU;
}

void AabbTree::Pack(int32_t index) const {
  stale[static_cast<size_t>(index)] = 0;
  const Node& n = At(index);
  Quad& q = quads[static_cast<size_t>(index)];
  int lane = 0;
  auto put = [&](int32_t i) {
    const Node& c = At(i);
    q.minX[lane] = c.box.min.x;
    q.minY[lane] = c.box.min.y;
    q.minZ[lane] = c.box.min.z;
    q.maxX[lane] = c.box.max.x;
    q.maxY[lane] = c.box.max.y;
    q.maxZ[lane] = c.box.max.z;
    q.next[lane] = c.IsLeaf() ? ~c.child2 : i;
    ++lane;
  };
  for (const int32_t child : {n.child2, n.child1}) {
    const Node& c = At(child);
    if (c.IsLeaf()) {
      put(child);
    } else {
      put(c.child2);
      put(c.child1);
    }
  }
  q.count = lane;
  // the walks mask off the unused lanes; nothing stale is left in them all the same
  for (; lane < 4; ++lane) {
    q.minX[lane] = q.minY[lane] = q.minZ[lane] = 0;
    q.maxX[lane] = q.maxY[lane] = q.maxZ[lane] = 0;
    q.next[lane] = 0;
  }
}

}  // namespace engine
