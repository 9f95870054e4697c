#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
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

// The course every panel effect runs: wait out its delay, `begin` once, then each frame raise
// its progress by 1/seconds a second of game time and `step` with it, until the progress has
// passed 1, when `end` runs once. The effect's object going away ends it wherever it is. The
// rate is read when the effect is asked for, as the designer set it then.
template <class Effect, class Begin, class Step, class End>
engine::Routine RunEffect(Effect& effect, EffectWait wait, float seconds, Begin begin, Step step, End end) {
  const engine::Ref<Effect> self(&effect);
  const float rate = 1.0f / seconds;
  float progress = 0;
  co_await WaitFor(wait);
  if (!self) co_return;
  begin();
  for (;;) {
    if (!self) co_return;
    if (progress >= 1) {
      end();
      co_return;
    }
    progress += rate * effect.world().clock().deltaTime();
    step(progress);
    co_await engine::NextFrame{};
  }
}

template <class Effect, class Begin, class Step>
engine::Routine RunEffect(Effect& effect, EffectWait wait, float seconds, Begin begin, Step step) {
  return RunEffect(effect, wait, seconds, begin, step, [] {});
}
