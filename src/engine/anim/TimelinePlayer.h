#pragma once
#include <cstddef>

#include "engine/anim/Timeline.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a Timeline on its own object: each frame the sequence's time advances by the frame's
// game time, the clips are posed at that time and every signal that has come due is called,
// in time order. A template carries the player with its timeline; a copy starts it with Play.
class TimelinePlayer : public Component {
 public:
  Timeline timeline;
  bool playOnAwake = false;

  // From the start: signals at time 0 are called at once.
  void Play();
  void Stop();
  bool isPlaying() const { return playing; }
  double time() const { return elapsed; }
  // How many signals have been called in the current play.
  size_t signalsCalled() const { return nextSignal; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Evaluate();
  void CallSignal(const Timeline::Signal& signal);

  bool playing = false;
  double elapsed = 0;
  size_t nextSignal = 0;
};

}  // namespace engine
