/*
 * Keeps the current touches in the first `count` slots of a fixed array, with a parallel array of
 * claimed flags. Finger events update a slot during the frame, and EndFrame drops finished touches
 * and settles the rest, so it has to run after the game has read the input. A claimed finger is
 * hidden from GetTouch but can still be found by its id.
 */
#include "engine/core/Input.h"

#include <cstring>

namespace engine {

namespace {
// Indexed by the phase's number, so the order has to match TouchPhase.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};
}

const char* TouchPhaseName(TouchPhase phase) { return kPhaseNames[static_cast<int>(phase)]; }

bool ParseTouchPhase(const char* name, TouchPhase& out) {
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(name, kPhaseNames[i]) == 0) {
      out = static_cast<TouchPhase>(i);
      return true;
    }
  return false;
}

Touch* Input::Find(int fingerId) {
  for (int i = 0; i < count; ++i)
    if (touches[static_cast<size_t>(i)].fingerId == fingerId) return &touches[static_cast<size_t>(i)];
  return nullptr;
}

const Touch& Input::GetTouch(int index) const {
  for (int i = 0; i < count; ++i) {
    // Claimed touches don't use up an index: with the first of three claimed, index 0 gives the
    // second.
    if (claimed[static_cast<size_t>(i)]) continue;
    if (index-- == 0) return touches[static_cast<size_t>(i)];
  }
  return touches[static_cast<size_t>(count)];  // out of range, as an index past the count is
}

bool Input::IsClaimed(int fingerId) const {
  for (int i = 0; i < count; ++i)
    if (touches[static_cast<size_t>(i)].fingerId == fingerId) return claimed[static_cast<size_t>(i)];
  return false;
}

void Input::Claim(int fingerId) {
  // Claiming a finger again changes nothing, which keeps claimedCount equal to the flags set.
  for (int i = 0; i < count; ++i)
    if (touches[static_cast<size_t>(i)].fingerId == fingerId && !claimed[static_cast<size_t>(i)]) {
      claimed[static_cast<size_t>(i)] = true;
      ++claimedCount;
    }
}

void Input::SetFinger(int fingerId, Vec2 position, TouchPhase phase) {
  Touch* t = Find(fingerId);
  if (!t) {
    // When the slots are full, a new finger is ignored.
    if (count == kMaxTouches) return;
    // The slot may hold the flag of an earlier finger, so it is cleared.
    claimed[static_cast<size_t>(count)] = false;
    t = &touches[static_cast<size_t>(count++)];
    t->fingerId = fingerId;
    // Starting at the new position gives an unknown finger a zero delta whatever its phase.
    t->position = position;
  }
  t->deltaPosition = phase == TouchPhase::Began ? Vec2{0} : position - t->position;
  t->position = position;
  t->phase = phase;
}

void Input::SetTouch(const Touch& touch) {
  SetFinger(touch.fingerId, touch.position, touch.phase);
  // The caller's own delta replaces the one worked out from positions.
  if (Touch* t = Find(touch.fingerId)) t->deltaPosition = touch.deltaPosition;
}

void Input::FingerDown(int fingerId, Vec2 position) { SetFinger(fingerId, position, TouchPhase::Began); }

void Input::FingerMove(int fingerId, Vec2 position) {
  Touch* t = Find(fingerId);
  if (!t) return;
  // a finger that began this frame stays "began" for the frame; later moves add up
  const TouchPhase phase = t->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Moved;
  // Two moves of 3 and 2 units in one frame give a delta of 5.
  const Vec2 delta = t->deltaPosition + (position - t->position);
  t->position = position;
  t->deltaPosition = phase == TouchPhase::Began ? Vec2{0} : delta;
  t->phase = phase;
}

void Input::FingerUp(int fingerId, Vec2 position) {
  if (!Find(fingerId)) return;
  SetFinger(fingerId, position, TouchPhase::Ended);
}

void Input::FingerCancel(int fingerId) {
  // A cancel brings no position, so the last known one is kept.
  if (Touch* t = Find(fingerId)) SetFinger(fingerId, t->position, TouchPhase::Canceled);
}

void Input::EndFrame() {
  int kept = 0;
  claimedCount = 0;
  // Survivors move down over the dropped slots, in order and with their flags. `kept` never passes
  // `i`, so no unread touch is overwritten: if the first of three ended, the others land in slots
  // 0 and 1.
  for (int i = 0; i < count; ++i) {
    Touch t = touches[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{0};
    const bool owned = claimed[static_cast<size_t>(i)];
    claimed[static_cast<size_t>(kept)] = owned;
    claimedCount += owned ? 1 : 0;
    touches[static_cast<size_t>(kept++)] = t;
  }
  count = kept;
  // Key presses last for one frame only.
  keysDown.reset();
}

}  // namespace engine
