/*
 * Owns the coroutine frames of started routines and drives them from wait to wait. Start runs a
 * body up to its first co_await, where BeginWait writes into the promise what is waited for; the
 * two phase methods then test that record with Due and resume the routines that are ready. A
 * routine that ends loses its frame, while its empty slot stays in the list until Compact runs at
 * the end of a phase.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
// Clears the condition, so an Until wait has to set its own after this call.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
  Clock& clock = p.world->clock();
  p.wait = kind;
  p.condition = nullptr;
  switch (kind) {
    case WaitKind::ScaledSeconds: p.until = clock.time() + seconds; break;
    case WaitKind::RealSeconds: p.until = clock.unscaledTime() + seconds; break;
    default: p.until = 0; break;
  }
  // Frames and fixed steps are counted apart. A next-frame wait begun in frame 10 is due once the
  // count reads 11.
  p.afterStep = kind == WaitKind::PhysicsStep ? clock.fixedStepCount() : clock.frameCount();
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  for (Slot& s : slots)
    if (s.handle) s.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyed()) {
    h.destroy();
    world.log().Error("Routine not started: " + owner.gameObject().name + " is not active");
    return 0;
  }
  // Must come before the first resume, since BeginWait reaches the clock through it.
  h.promise().world = &world;
  const RoutineId id = nextId++;
  slots.push_back({h, &owner, id, false, false});
  ResumeSlot(slots.size() - 1);
  return id;
}

void RoutineScheduler::ResumeSlot(size_t index) {
  Routine::Handle h = slots[index].handle;
  slots[index].running = true;
  h.resume();
  Slot& s = slots[index];  // the body may have started routines and moved the slots
  s.running = false;
  if (h.promise().failure) {
    // This copy keeps the exception alive once the frame, with the promise inside it, is
    // destroyed.
    std::exception_ptr failure = h.promise().failure;
    h.destroy();
    s.handle = {};
    needsCompact = true;
    std::rethrow_exception(failure);
  }
  if (h.done() || s.stopped) {
    h.destroy();
    s.handle = {};
    needsCompact = true;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Slot& s : slots) {
    if (s.id != id || !s.handle) continue;
    if (s.running) {
      s.stopped = true;  // it ends at its next co_await, once control is back here
    } else {
      s.handle.destroy();
      s.handle = {};
      needsCompact = true;
    }
    return;
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Slot& s : slots)
    if (s.owner == &owner && s.handle) Stop(s.id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Slot& s : slots)
    if (s.id == id) return s.handle && !s.stopped;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const Slot& s : slots) n += s.handle && !s.stopped ? 1 : 0;
  return n;
}

bool RoutineScheduler::Due(const Routine::promise_type& p, bool physicsPhase) const {
  Clock& clock = world.clock();
  if (physicsPhase) return p.wait == WaitKind::PhysicsStep && clock.fixedStepCount() > p.afterStep;
  if (clock.frameCount() <= p.afterStep) return false;
  switch (p.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds: return clock.time() + kTimeTolerance >= p.until;
    case WaitKind::RealSeconds: return clock.unscaledTime() + kTimeTolerance >= p.until;
    case WaitKind::Until: return p.condition && p.condition->Ready();
    default: return false;
  }
}

void RoutineScheduler::ResumeFramePhase() {
  ++walking;
  // Routines started during the walk land at or past n and are left for a later phase; they have
  // already run to their first co_await.
  const size_t n = slots.size();
  for (size_t i = 0; i < n; ++i)
    if (slots[i].handle && !slots[i].running && !slots[i].stopped && Due(slots[i].handle.promise(), false)) ResumeSlot(i);
  --walking;
  Compact();
}

void RoutineScheduler::ResumePhysicsPhase() {
  ++walking;
  const size_t n = slots.size();
  for (size_t i = 0; i < n; ++i)
    if (slots[i].handle && !slots[i].running && !slots[i].stopped && Due(slots[i].handle.promise(), true)) ResumeSlot(i);
  --walking;
  Compact();
}

// Erasing during a walk would shift slots under the loop's index. The remaining slots keep their
// order, so routines still resume in the order they started.
void RoutineScheduler::Compact() {
  if (walking > 0 || !needsCompact) return;
  slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.handle; }), slots.end());
  needsCompact = false;
}

}  // namespace engine
