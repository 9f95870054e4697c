#include "hosts/common/PointerFingers.h"

#include <algorithm>

namespace hosts {

PointerFingers::Finger* PointerFingers::Find(Pointer pointer) {
  for (Finger& f : fingers)
    if (f.pointer == pointer && !f.released) return &f;
  return nullptr;
}

void PointerFingers::Forget(int id) {
  std::erase_if(fingers, [id](const Finger& f) { return f.id == id; });
}

bool PointerFingers::BeganThisFrame(int id) const {
  for (int i = 0; i < input.allTouchCount(); ++i) {
    const engine::Touch& t = input.GetAnyTouch(i);
    if (t.fingerId == id) return t.phase == engine::TouchPhase::Began;
  }
  return false;
}

void PointerFingers::Down(Pointer pointer, engine::Vec2 at) {
  if (Find(pointer)) return;
  // a finger whose release is held back keeps its id until the engine has heard it
  int id = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  if (id >= engine::Input::kMaxTouches) return;  // the engine has no room; its moves go nowhere too
  fingers.push_back({.pointer = pointer, .id = id});
  input.FingerDown(id, at);
}

void PointerFingers::Move(Pointer pointer, engine::Vec2 at) {
  Finger* f = Find(pointer);
  if (!f) return;
  if (BeganThisFrame(f->id)) {
    f->movePending = true;
    f->movedTo = at;
    return;
  }
  input.FingerMove(f->id, at);
}

void PointerFingers::Up(Pointer pointer, engine::Vec2 at) {
  Finger* f = Find(pointer);
  if (!f) return;
  // a press and release between two frames would reach the game as a touch that only ended
  if (BeganThisFrame(f->id)) {
    f->released = true;
    f->releasedAt = at;
    return;
  }
  input.FingerUp(f->id, at);
  Forget(f->id);
}

void PointerFingers::Cancel(Pointer pointer) {
  Finger* f = Find(pointer);
  if (!f) return;
  input.FingerCancel(f->id);
  Forget(f->id);
}

void PointerFingers::FrameDone() {
  for (Finger& f : fingers) {
    if (f.movePending) input.FingerMove(f.id, f.movedTo);
    f.movePending = false;
    if (f.released) input.FingerUp(f.id, f.releasedAt);
  }
  std::erase_if(fingers, [](const Finger& f) { return f.released; });
}

void PointerFingers::CancelAll() {
  for (const Finger& f : fingers)  // a held-back move is dropped: the finger is going anyway
    if (f.released) input.FingerUp(f.id, f.releasedAt);
    else input.FingerCancel(f.id);
  fingers.clear();
}

}  // namespace hosts
