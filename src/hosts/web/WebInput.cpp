#include "hosts/web/WebInput.h"

#include <algorithm>

namespace hosts {

void WebInput::Resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
  input.screenWidth = std::max(pixelWidth, 1);
  input.screenHeight = std::max(pixelHeight, 1);
  scaleX = input.screenWidth / std::max(cssWidth, 1.0);
  scaleY = input.screenHeight / std::max(cssHeight, 1.0);
}

engine::Vec2 WebInput::ToScreen(double cssX, double cssY) const {
  return {static_cast<float>(cssX * scaleX), static_cast<float>(input.screenHeight - cssY * scaleY)};
}

WebInput::Finger* WebInput::Find(int64_t source) {
  for (Finger& f : fingers)
    if (f.source == source && !f.released) return &f;
  return nullptr;
}

void WebInput::Down(int64_t source, double cssX, double cssY) {
  if (Find(source)) return;
  // a finger whose release is held back keeps its id until the engine has heard it
  int id = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  if (id >= engine::Input::kMaxTouches) return;  // the engine has no room for an eleventh finger
  fingers.push_back({source, id, false, engine::Vec2{0}});
  input.FingerDown(id, ToScreen(cssX, cssY));
}

bool WebInput::BeganThisFrame(int id) const {
  for (int i = 0; i < input.allTouchCount(); ++i) {
    const engine::Touch& t = input.GetAnyTouch(i);
    if (t.fingerId == id) return t.phase == engine::TouchPhase::Began;
  }
  return false;
}

void WebInput::Move(int64_t source, double cssX, double cssY) {
  Finger* f = Find(source);
  if (!f) return;
  if (BeganThisFrame(f->id)) {
    f->movePending = true;
    f->movedTo = ToScreen(cssX, cssY);
    return;
  }
  input.FingerMove(f->id, ToScreen(cssX, cssY));
}

void WebInput::Up(int64_t source, double cssX, double cssY) {
  Finger* f = Find(source);
  if (!f) return;
  const engine::Vec2 at = ToScreen(cssX, cssY);
  // A tap that begins and ends between two frames would reach the game as a touch that only
  // ended: it ends next frame instead, so the game sees it begin.
  if (BeganThisFrame(f->id)) {
    f->released = true;
    f->releasedAt = at;
    return;
  }
  input.FingerUp(f->id, at);
  const int id = f->id;
  std::erase_if(fingers, [id](const Finger& g) { return g.id == id; });
}

void WebInput::Cancel(int64_t source) {
  Finger* f = Find(source);
  if (!f) return;
  input.FingerCancel(f->id);
  const int id = f->id;
  std::erase_if(fingers, [id](const Finger& g) { return g.id == id; });
}

void WebInput::FrameDone() {
  for (Finger& f : fingers) {
    if (f.movePending) input.FingerMove(f.id, f.movedTo);
    f.movePending = false;
    if (f.released) input.FingerUp(f.id, f.releasedAt);
  }
  std::erase_if(fingers, [](const Finger& f) { return f.released; });
}

void WebInput::CancelAll() {
  for (const Finger& f : fingers)  // a held-back move is dropped: the finger is going anyway
    if (f.released) input.FingerUp(f.id, f.releasedAt);
    else input.FingerCancel(f.id);
  fingers.clear();
}

}  // namespace hosts
