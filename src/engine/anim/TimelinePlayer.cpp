#include "engine/anim/TimelinePlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void TimelinePlayer::Awake() {
  if (playOnAwake) Play();
}

void TimelinePlayer::Play() {
  playing = true;
  elapsed = 0;
  nextSignal = 0;
  Evaluate();
}

void TimelinePlayer::Stop() { playing = false; }

// a sequence belongs to its object's time in the scene, like its routines
void TimelinePlayer::OnDisable() { playing = false; }

void TimelinePlayer::Update() {
  if (!playing) return;
  elapsed += world().clock().deltaTime();
  Evaluate();
}

void TimelinePlayer::Evaluate() {
  GameObject& root = gameObject();
  for (const Timeline::Clip& clip : timeline.clips) {
    if (!clip.motion.apply) continue;
    const float local = static_cast<float>(elapsed) - clip.start;
    clip.motion.apply(root, std::clamp(local, 0.0f, clip.motion.duration));
  }
  // a signal may deactivate or destroy the object; the sequence stops with it
  while (playing && nextSignal < timeline.signals.size() &&
         timeline.signals[nextSignal].time <= elapsed + kTimeTolerance) {
    CallSignal(timeline.signals[nextSignal++]);
    if (root.destroyed() || !isActiveAndEnabled()) playing = false;
  }
  if (playing && nextSignal >= timeline.signals.size() && elapsed + kTimeTolerance >= timeline.duration)
    playing = false;
}

void TimelinePlayer::CallSignal(const Timeline::Signal& signal) {
  // the receiver is the first component of the object that lets the method be called by name
  for (const auto& c : gameObject().Components())
    if (c.get() != this && c->CallMethod(signal.method)) return;
  world().log().Warning("TimelinePlayer: no method " + signal.method + " on " + gameObject().name);
}

}  // namespace engine
