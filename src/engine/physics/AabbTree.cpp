#include "engine/physics/AabbTree.h"

#include <algorithm>

namespace engine {

int32_t AabbTree::Allocate() {
  if (freeList == kNone) {
    nodes.emplace_back();
    return static_cast<int32_t>(nodes.size() - 1);
  }
  const int32_t i = freeList;
  freeList = At(i).parent;
  At(i) = Node{};
  return i;
}

void AabbTree::Free(int32_t i) {
  Node& n = At(i);
  n.parent = freeList;
  n.height = -1;
  freeList = i;
}

int32_t AabbTree::Insert(const Aabb& box, uint32_t item, float margin) {
  const int32_t leaf = Allocate();
  Node& n = At(leaf);
  n.box = box.Expanded(margin);
  n.item = item;
  n.height = 0;
  InsertLeaf(leaf);
  ++leaves;
  return leaf;
}

void AabbTree::Remove(int32_t leaf) {
  RemoveLeaf(leaf);
  Free(leaf);
  --leaves;
}

bool AabbTree::Update(int32_t leaf, const Aabb& box, float margin) {
  if (At(leaf).box.Contains(box)) return false;
  RemoveLeaf(leaf);
  At(leaf).box = box.Expanded(margin);
  InsertLeaf(leaf);
  return true;
}

void AabbTree::InsertLeaf(int32_t leaf) {
  if (root == kNone) {
    root = leaf;
    At(root).parent = kNone;
    return;
  }
  // walk down to the sibling that makes the cheapest tree by surface area
  const Aabb box = At(leaf).box;
  int32_t index = root;
  while (!At(index).IsLeaf()) {
    const Node& n = At(index);
    const float area = n.box.HalfArea();
    const float combined = n.box.Union(box).HalfArea();
    const float cost = 2 * combined;                   // a new parent of this node and the leaf
    const float inherited = 2 * (combined - area);     // what going deeper adds on the way
    auto descend = [&](int32_t child) {
      const Node& c = At(child);
      const float grown = c.box.Union(box).HalfArea();
      return (c.IsLeaf() ? grown : grown - c.box.HalfArea()) + inherited;
    };
    const float cost1 = descend(n.child1);
    const float cost2 = descend(n.child2);
    if (cost < cost1 && cost < cost2) break;
    index = cost1 < cost2 ? n.child1 : n.child2;
  }
  const int32_t sibling = index;
  const int32_t oldParent = At(sibling).parent;
  const int32_t newParent = Allocate();
  Node& p = At(newParent);
  p.parent = oldParent;
  p.box = box.Union(At(sibling).box);
  p.height = At(sibling).height + 1;
  p.child1 = sibling;
  p.child2 = leaf;
  At(sibling).parent = newParent;
  At(leaf).parent = newParent;
  if (oldParent == kNone) {
    root = newParent;
  } else if (At(oldParent).child1 == sibling) {
    At(oldParent).child1 = newParent;
  } else {
    At(oldParent).child2 = newParent;
  }
  Refit(At(leaf).parent);
}

void AabbTree::RemoveLeaf(int32_t leaf) {
  if (leaf == root) {
    root = kNone;
    return;
  }
  const int32_t parent = At(leaf).parent;
  const int32_t grandParent = At(parent).parent;
  const int32_t sibling = At(parent).child1 == leaf ? At(parent).child2 : At(parent).child1;
  if (grandParent == kNone) {
    root = sibling;
    At(sibling).parent = kNone;
    Free(parent);
    return;
  }
  if (At(grandParent).child1 == parent) At(grandParent).child1 = sibling;
  else At(grandParent).child2 = sibling;
  At(sibling).parent = grandParent;
  Free(parent);
  Refit(grandParent);
}

// From a changed node up to the root: rebalance, then fix heights and boxes.
void AabbTree::Refit(int32_t index) {
  while (index != kNone) {
    index = Balance(index);
    Node& n = At(index);
    n.height = 1 + std::max(At(n.child1).height, At(n.child2).height);
    n.box = At(n.child1).box.Union(At(n.child2).box);
    index = n.parent;
  }
}

// One rotation when a node's subtrees differ in height by more than one; returns the node now
// in its place.
int32_t AabbTree::Balance(int32_t iA) {
  Node& A = At(iA);
  if (A.IsLeaf() || A.height < 2) return iA;
  const int32_t iB = A.child1, iC = A.child2;
  const int32_t balance = At(iC).height - At(iB).height;
  if (balance > 1 || balance < -1) {
    // lift the taller child (U) above A; A keeps the other child (S) and one grandchild
    const bool liftC = balance > 1;
    const int32_t iU = liftC ? iC : iB;
    const int32_t iS = liftC ? iB : iC;
    Node& U = At(iU);
    const int32_t iF = U.child1, iG = U.child2;
    U.child1 = iA;
    U.parent = A.parent;
    A.parent = iU;
    if (U.parent == kNone) root = iU;
    else if (At(U.parent).child1 == iA) At(U.parent).child1 = iU;
    else At(U.parent).child2 = iU;
    // the taller grandchild stays under U, the shorter moves to A
    const bool keepF = At(iF).height > At(iG).height;
    const int32_t iKeep = keepF ? iF : iG, iMove = keepF ? iG : iF;
    U.child2 = iKeep;
    if (liftC) A.child2 = iMove;
    else A.child1 = iMove;
    At(iMove).parent = iA;
    A.box = At(iS).box.Union(At(iMove).box);
    A.height = 1 + std::max(At(iS).height, At(iMove).height);
    U.box = A.box.Union(At(iKeep).box);
    U.height = 1 + std::max(A.height, At(iKeep).height);
    return iU;
  }
  return iA;
}

}  // namespace engine
