#pragma once
#include <cstddef>

namespace engine {

// Where routines' coroutine frames live. A frame given back is kept for the next routine of
// about the same size, so the routines a game starts again and again (a module breaking away,
// an enemy's attack, a speed change) cost no heap allocation once the game has warmed up.
// Main thread only, like every routine.
class RoutineFrames {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size);
  // How many blocks wait for reuse, frames among them (tests read it).
  static std::size_t Spare();
};

}  // namespace engine
