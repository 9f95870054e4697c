#pragma once
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class World;
class Component;

// Keeps the routines that are waiting and resumes them in start order when their wait is over.
class RoutineScheduler {
 public:
  // room for the routines a game runs at once, so starting one does not grow the list
  explicit RoutineScheduler(World& world) : world(world) { slots.reserve(256); }
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  size_t Count() const;

  // The frame's routine phase: next-frame, seconds and until waits.
  void ResumeFramePhase();
  // Right after each fixed step: next-physics-step waits.
  void ResumePhysicsPhase();

 private:
  struct Slot {
    Routine::Handle handle;
    const Component* owner;
    RoutineId id;
    bool running;
    bool stopped;
  };
  bool Due(const Routine::promise_type& p, bool physicsPhase) const;
  void ResumeSlot(size_t index);
  void Compact();

  World& world;
  std::vector<Slot> slots;
  RoutineId nextId = 1;
  bool needsCompact = false;
  int walking = 0;
};

}  // namespace engine
