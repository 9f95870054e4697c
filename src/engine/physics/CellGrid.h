#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

// The broadphase's leaves again, by square cells of the ground plane (x and z): a leaf is
// listed in every cell its box covers, and one that covers too many cells in a list of its
// own. A short cast reads only the cells under its path, which on a track is a cell or two,
// where a walk down the tree goes through a dozen levels. The cells live in a table with
// room to spare and the entries in a pool, so following the leaves never allocates once both
// have their working size.
class CellGrid {
 public:
  // Cells are this wide: about a track module's length and width.
  static constexpr float kCellSize = 8.0f;
  // A leaf covering more cells than this goes in the list of its own; a cast whose path
  // covers more is left to the tree.
  static constexpr int kMaxCells = 16;
  // Cells further out than this are not numbered: what reaches there is listed apart.
  static constexpr float kFarthest = 1e8f;

  CellGrid();
  // Room for that many leaves without growing.
  void Reserve(size_t leafCount);
  void Add(int32_t leaf, uint32_t item, const Aabb& box);
  // Takes out a leaf added with that box.
  void Remove(int32_t leaf, const Aabb& box);

  // Calls visit(item, maxT) for every leaf whose box (grown by grow on every side) meets the
  // segment origin + t * dir, t in [0, maxT], once each and in no particular order; visit
  // returns the new maxT (a negative value stops). False, having visited nothing, when the
  // segment's path covers too many cells (or it has no end): the caller walks the tree.
  template <class Visit>
  bool CastRay(const Vec3& origin, const Vec3& dir, const Vec3& inv, float maxT, float grow, Visit&& visit) const;

  // For a box over a few cells: of the leaves whose boxes overlap it, how many have an item
  // that counts (counts(item) says), 0 or 1 (that one's item in only); -1 when more do or the
  // box covers too many cells to say.
  template <class Counts>
  int OverlapsAtMostOne(const Aabb& box, Counts&& counts, uint32_t& only) const;

 private:
  struct Entry {
    Aabb box;
    uint32_t item = 0;
    int32_t leaf = -1;
    int32_t next = -1;    // the next entry of the cell (or of the free pool)
    int32_t x0 = 0, z0 = 0;  // the box's first cell
  };
  struct Slot {
    int32_t x = 0, z = 0;
    int32_t head = -1;  // -1: an empty slot
  };
  struct Span {
    int32_t x0, z0, x1, z1;
    int Count() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
  };
  // The cells a box covers; false when they are too many to list (or the box is not finite).
  static bool Covers(const Aabb& box, float grow, Span& span);
  // floor(v / kCellSize), for |v| within kFarthest
  static int32_t CellOf(float v) {
    const float c = v * (1.0f / kCellSize);
    const int32_t i = static_cast<int32_t>(c);
    return i - (c < static_cast<float>(i) ? 1 : 0);
  }
  size_t Home(int32_t x, int32_t z) const {
    const uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(z) * 0x85EBCA77u;
    return (h ^ (h >> 15)) & (slots.size() - 1);
  }
  int32_t Find(int32_t x, int32_t z) const;  // the slot, or -1
  int32_t Claim(int32_t x, int32_t z);       // the slot, made if need be
  void Free(size_t slot);                    // empties a slot, keeping the probe chains whole
  void Grow(size_t size);  // a power of two
  int32_t NewEntry();

  std::vector<Slot> slots;  // a power of two, at most half full
  size_t used = 0;
  std::vector<Entry> entries;
  int32_t freeEntry = -1;
  std::vector<Entry> wide;  // the leaves that cover too many cells
};

inline bool CellGrid::Covers(const Aabb& box, float grow, Span& span) {
  const float x0 = box.min.x - grow, x1 = box.max.x + grow, z0 = box.min.z - grow, z1 = box.max.z + grow;
  // written so that a NaN fails too
  if (!(x0 >= -kFarthest && x1 <= kFarthest && z0 >= -kFarthest && z1 <= kFarthest && x0 <= x1 && z0 <= z1))
    return false;
  span = {CellOf(x0), CellOf(z0), CellOf(x1), CellOf(z1)};
  return true;
}

inline int32_t CellGrid::Find(int32_t x, int32_t z) const {
  const size_t mask = slots.size() - 1;
  for (size_t s = Home(x, z);; s = (s + 1) & mask) {
    const Slot& slot = slots[s];
    if (slot.head < 0) return -1;
    if (slot.x == x && slot.z == z) return static_cast<int32_t>(s);
  }
}

template <class Visit>
bool CellGrid::CastRay(const Vec3& origin, const Vec3& dir, const Vec3& inv, float maxT, float grow,
                       Visit&& visit) const {
  if (!(maxT < 1e18f)) return false;
  const Vec3 end = origin + dir * maxT;
  const Aabb segment{glm::min(origin, end), glm::max(origin, end)};
  Span path;
  if (!Covers(segment, grow, path) || path.Count() > kMaxCells) return false;
  const Vec3 g(grow);
  const Aabb around = segment.Expanded(g);  // what a box must overlap to meet the segment at all
  // the slabs, as the tree's walk takes them
  auto meets = [&](const Aabb& box) {
    const Vec3 t1 = (box.min - g - origin) * inv;
    const Vec3 t2 = (box.max + g - origin) * inv;
    const Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
    const float tEnter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
    const float tExit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
    return tEnter <= tExit;
  };
  auto see = [&](const Entry& e) {
    if (!e.box.Overlaps(around) || !meets(e.box)) return true;
    const float t = visit(e.item, maxT);
    if (t < 0) return false;
    if (t < maxT) maxT = t;
    return true;
  };
  for (int32_t x = path.x0; x <= path.x1; ++x)
    for (int32_t z = path.z0; z <= path.z1; ++z) {
      const int32_t slot = Find(x, z);
      if (slot < 0) continue;
      for (int32_t i = slots[static_cast<size_t>(slot)].head; i >= 0;) {
        const Entry& e = entries[static_cast<size_t>(i)];
        i = e.next;
        // a leaf over several cells of the path is seen in the first of them only
        if (std::max(e.x0, path.x0) != x || std::max(e.z0, path.z0) != z) continue;
        if (!see(e)) return true;
      }
    }
  for (const Entry& e : wide)
    if (!see(e)) return true;
  return true;
}

template <class Counts>
int CellGrid::OverlapsAtMostOne(const Aabb& box, Counts&& counts, uint32_t& only) const {
  constexpr int kMaxQueryCells = 4;
  Span span;
  if (!Covers(box, 0, span) || span.Count() > kMaxQueryCells) return -1;
  int found = 0;
  auto see = [&](const Entry& e) {
    if (!e.box.Overlaps(box) || !counts(e.item)) return true;
    only = e.item;
    return ++found < 2;
  };
  for (int32_t x = span.x0; x <= span.x1; ++x)
    for (int32_t z = span.z0; z <= span.z1; ++z) {
      const int32_t slot = Find(x, z);
      if (slot < 0) continue;
      for (int32_t i = slots[static_cast<size_t>(slot)].head; i >= 0;) {
        const Entry& e = entries[static_cast<size_t>(i)];
        i = e.next;
        if (std::max(e.x0, span.x0) != x || std::max(e.z0, span.z0) != z) continue;  // seen in its first cell
        if (!see(e)) return -1;
      }
    }
  for (const Entry& e : wide)
    if (!see(e)) return -1;
  return found;
}

}  // namespace engine
