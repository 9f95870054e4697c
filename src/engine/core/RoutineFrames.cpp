#include "engine/core/RoutineFrames.h"

#include "engine/core/Recycler.h"

namespace engine {

// The frames share the recycler's blocks with the scene's objects: a frame given back waits
// for the next routine, or object, of its size class.
void* RoutineFrames::Allocate(std::size_t size) { return Recycler::Take(size); }

void RoutineFrames::Free(void* frame, std::size_t size) { Recycler::Give(frame, size); }

std::size_t RoutineFrames::Spare() { return Recycler::Spare(); }

}  // namespace engine
