#pragma once
#include <cstddef>

namespace engine {

// Where scene objects, components, their small lists and the routines' frames live. A block
// given back is kept for the next one of its size class, so what a game makes and destroys
// again and again (the trap laid on each module, an enemy's shot, a pop of the interface) costs
// no heap allocation once the game has warmed up. Blocks come from the heap in runs that grow,
// so that a new peak seldom needs it either. Main thread only.
//
// Under the address sanitizer every block goes straight back to the heap, so that an object
// used after its end is still caught.
class Recycler {
 public:
  static void* Take(std::size_t size);
  static void Give(void* block, std::size_t size) noexcept;
  // How many blocks wait for reuse (tests read it).
  static std::size_t Spare();
  // Whether given blocks are kept (not under the address sanitizer).
  static bool Keeps();
};

}  // namespace engine
