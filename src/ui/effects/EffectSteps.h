#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "progress/PlayerSettings.h"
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

// From now until it is shown again, the component's widget and all it holds take no press: it
// is closing, handing over or fading away, and a second tap on it must not act again.
template <class Effect>
void MarkLeaving(Effect& effect) {
  if (engine::RectTransform* rt = effect.gameObject().template GetComponent<engine::RectTransform>()) rt->MarkLeaving();
}

// Whether an effect's course ends with its widget gone (it is leaving from its first step).
enum class Course { Stays, Leaves };

// The course every panel effect runs: wait out its delay, `begin` once, then each frame raise
// its progress by 1/seconds a second of game time and `step` with it, until the progress has
// passed 1, when `end` runs once. The effect's object going away ends it wherever it is. The
// rate is read when the effect is asked for, as the designer set it then, and a player who
// asked for reduced motion gets the same course in a shorter time. An effect that Leaves marks
// its widget leaving as it starts, before its delay.
template <class Effect, class Begin, class Step, class End>
engine::Routine RunEffect(Effect& effect, EffectWait wait, float seconds, Begin begin, Step step, End end,
                          Course course = Course::Stays) {
  const engine::Ref<Effect> self(&effect);
  if (course == Course::Leaves) MarkLeaving(effect);
  const float rate = 1.0f / (seconds * effect.world().template Get<PlayerSettings>().motionShare());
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
