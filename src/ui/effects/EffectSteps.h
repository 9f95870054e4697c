#pragma once
#include "engine/core/Routine.h"
#include "ui/effects/EffectWait.h"

// Waits out an effect's delay: its seconds of game time once made, else a single frame.

struct WaitFor {
  explicit WaitFor(const EffectWait& w) : wait(w) {}
  EffectWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(engine::Routine::Handle h) const {
    if (wait.made) engine::Seconds(wait.seconds).await_suspend(h);
    else engine::NextFrame{}.await_suspend(h);
  }
  void await_resume() const noexcept {}
};
