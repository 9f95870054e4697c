#include "engine/physics/CellGrid.h"

#include <algorithm>

namespace engine {

CellGrid::CellGrid() {
  slots.resize(64);
  wide.reserve(16);
}

void CellGrid::Reserve(size_t leafCount) {
  // a leaf of a track covers a few cells, and the table stays at most half full
  entries.reserve(4 * leafCount);
  size_t want = 64;
  while (want < 8 * leafCount) want *= 2;
  if (slots.size() < want) Grow(want);
}



int32_t CellGrid::Claim(int32_t x, int32_t z) {
  if (const int32_t s = Find(x, z); s >= 0) return s;
  if (2 * (used + 1) > slots.size()) Grow(2 * slots.size());
  const size_t mask = slots.size() - 1;
  size_t s = Home(x, z);
  while (slots[s].head >= 0) s = (s + 1) & mask;
  slots[s] = {x, z, -1};
  ++used;
  return static_cast<int32_t>(s);
}

// Backward-shift deletion: the cells after the freed slot in its probe chain move up where
// they may, so that no search stops short at the hole.
void CellGrid::Free(size_t hole) {
  const size_t mask = slots.size() - 1;
  slots[hole].head = -1;
  --used;
  for (size_t s = (hole + 1) & mask; slots[s].head >= 0; s = (s + 1) & mask) {
    const size_t home = Home(slots[s].x, slots[s].z);
    // it may fill the hole when its home is not between the hole and it (cyclically)
    const bool stays = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
    if (stays) continue;
    slots[hole] = slots[s];
    slots[s].head = -1;
    hole = s;
  }
}

void CellGrid::Grow(size_t size) {
  std::vector<Slot> old(size);
  old.swap(slots);
  used = 0;
  const size_t mask = slots.size() - 1;
  for (const Slot& o : old) {
    if (o.head < 0) continue;
    size_t s = Home(o.x, o.z);
    while (slots[s].head >= 0) s = (s + 1) & mask;
    slots[s] = o;
    ++used;
  }
}

int32_t CellGrid::NewEntry() {
  if (freeEntry >= 0) {
    const int32_t i = freeEntry;
    freeEntry = entries[static_cast<size_t>(i)].next;
    return i;
  }
  entries.emplace_back();
  return static_cast<int32_t>(entries.size() - 1);
}

void CellGrid::Add(int32_t leaf, uint32_t item, const Aabb& box) {
  Span span;
  if (!Covers(box, 0, span) || span.Count() > kMaxCells) {
    wide.push_back({box, item, leaf, -1, 0, 0});
    return;
  }
  for (int32_t x = span.x0; x <= span.x1; ++x)
    for (int32_t z = span.z0; z <= span.z1; ++z) {
      const int32_t e = NewEntry();  // before the slot: a grown pool leaves slots alone
      const size_t slot = static_cast<size_t>(Claim(x, z));
      entries[static_cast<size_t>(e)] = {box, item, leaf, slots[slot].head, span.x0, span.z0};
      slots[slot].head = e;
    }
}

void CellGrid::Remove(int32_t leaf, const Aabb& box) {
  Span span;
  if (!Covers(box, 0, span) || span.Count() > kMaxCells) {
    for (size_t i = 0; i < wide.size(); ++i)
      if (wide[i].leaf == leaf) {
        wide.erase(wide.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    return;
  }
  for (int32_t x = span.x0; x <= span.x1; ++x)
    for (int32_t z = span.z0; z <= span.z1; ++z) {
      const int32_t slot = Find(x, z);
      if (slot < 0) continue;
      int32_t* link = &slots[static_cast<size_t>(slot)].head;
      while (*link >= 0 && entries[static_cast<size_t>(*link)].leaf != leaf) link = &entries[static_cast<size_t>(*link)].next;
      if (*link < 0) continue;
      const int32_t gone = *link;
      *link = entries[static_cast<size_t>(gone)].next;
      entries[static_cast<size_t>(gone)].next = freeEntry;
      freeEntry = gone;
      if (slots[static_cast<size_t>(slot)].head < 0) Free(static_cast<size_t>(slot));
    }
}

}  // namespace engine
