#include "engine/core/Ref.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct SlotEntry {
  GameObject* object;
  uint32_t generation;
};
// One table for the process: a slot outlives any world, so a reference kept past its world's
// end still reads empty. Both lists have room for a whole game's scene from the start, so that
// objects made and destroyed during a run never grow them.
constexpr size_t kSlotsReserved = 16384;

std::vector<SlotEntry>& Table() {
  static std::vector<SlotEntry> table = [] {
    std::vector<SlotEntry> t;
    t.reserve(kSlotsReserved);
    t.push_back({nullptr, 0});
    return t;
  }();
  return table;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free = [] {
    std::vector<uint32_t> f;
    f.reserve(kSlotsReserved);
    return f;
  }();
  return free;
}
}  // namespace

uint32_t ObjectSlots::Acquire(GameObject* object, uint32_t& generation) {
  auto& table = Table();
  auto& free = FreeSlots();
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(table.size());
    table.push_back({nullptr, 0});
  }
  table[slot].object = object;
  generation = ++table[slot].generation;
  return slot;
}

void ObjectSlots::Release(uint32_t slot, uint32_t generation) {
  auto& table = Table();
  if (slot == 0 || slot >= table.size() || !table[slot].object || table[slot].generation != generation) return;
  table[slot].object = nullptr;
  ++table[slot].generation;
  FreeSlots().push_back(slot);
}

bool ObjectSlots::IsLive(uint32_t slot, uint32_t generation) {
  const auto& table = Table();
  return slot != 0 && slot < table.size() && table[slot].object && table[slot].generation == generation;
}

ObjectId IdOf(const GameObject& object) { return object.id(); }
ObjectId IdOf(const Component& component) { return component.gameObject().id(); }

}  // namespace engine
