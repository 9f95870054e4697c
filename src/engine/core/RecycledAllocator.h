#pragma once
#include <cstddef>

#include "engine/core/Recycler.h"

namespace engine {

// A standard allocator over the Recycler, for the small lists scene objects and components
// keep (children, components, materials), so that they too are reused rather than freed.
template <class T>
struct RecycledAllocator {
  static_assert(alignof(T) <= 16, "the recycler's blocks keep the heap's alignment only");
  using value_type = T;

  RecycledAllocator() noexcept = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(Recycler::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Recycler::Give(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const RecycledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
