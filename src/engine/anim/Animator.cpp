/*
 * Steps a state machine and poses its object from the current state's motion. SetBool and
 * SetTrigger only store values, ignoring unknown names; Update then takes a transition if one
 * fires, advances the state's time and applies the pose, in that order. SetController must come
 * before the parameters are set, since it sizes and clears the value lists that run parallel to
 * the controller's names. Until a state is entered, state is -1 and Update does nothing.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
int IndexOf(const std::vector<std::string>& names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

void Animator::SetController(AnimatorController c) {
  machine = std::move(c);
  boolValues.assign(machine.bools.size(), 0);
  triggerValues.assign(machine.triggers.size(), 0);
  state = -1;
  if (!machine.states.empty()) Enter(0);
}

void Animator::Awake() {
  // Keeps a state that SetController has already entered instead of restarting it.
  if (state < 0 && !machine.states.empty()) Enter(0);
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = IndexOf(machine.bools, name);
  if (i >= 0) boolValues[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = IndexOf(machine.bools, name);
  return i >= 0 && boolValues[static_cast<size_t>(i)];
}

void Animator::SetTrigger(std::string_view name) {
  const int i = IndexOf(machine.triggers, name);
  if (i >= 0) triggerValues[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = IndexOf(machine.triggers, name);
  if (i >= 0) triggerValues[static_cast<size_t>(i)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = IndexOf(machine.triggers, name);
  return i >= 0 && triggerValues[static_cast<size_t>(i)];
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state >= 0 ? machine.states[static_cast<size_t>(state)].name : none;
}

void Animator::Play(std::string_view name) {
  const int i = machine.StateIndex(name);
  // Naming the current state restarts it from 0; triggers still waiting stay set.
  if (i >= 0) Enter(i);
}

void Animator::Enter(int next) {
  state = next;
  timeInState = 0;
  Apply();
}

void Animator::TakeTransitions() {
  // one transition a frame at most, in the order the designer listed them
  for (const auto& t : machine.transitions) {
    const bool fromHere = t.from.empty() ? t.to != currentState() : t.from == currentState();
    if (!fromHere) continue;
    bool fire = false;
    // The first condition named decides: a trigger hides the bool, and a bool hides atEnd.
    if (!t.trigger.empty()) {
      const int i = IndexOf(machine.triggers, t.trigger);
      fire = i >= 0 && triggerValues[static_cast<size_t>(i)];
      if (fire) triggerValues[static_cast<size_t>(i)] = 0;
    } else if (!t.boolParameter.empty()) {
      fire = GetBool(t.boolParameter) == t.boolValue;
    } else if (t.atEnd) {
      const Motion& m = machine.states[static_cast<size_t>(state)].motion;
      // timeInState is not wrapped for loops, so a looping motion also counts as ended after one
      // pass. Update adds the frame's time after this check, so an end reached in one frame fires
      // in the next.
      fire = timeInState >= m.duration;
    }
    if (!fire) continue;
    const int next = machine.StateIndex(t.to);
    if (next < 0) continue;
    ++taken;
    Enter(next);
    return;
  }
}

void Animator::SetCulled(bool value) {
  if (isCulled == value) return;
  isCulled = value;
  if (!isCulled && isActiveAndEnabled()) Apply();  // the pose of the time reached meanwhile
}

void Animator::Apply() {
  if (state < 0 || (isCulled && cullingMode == CullingMode::CullUpdateTransforms)) return;
  const Motion& m = machine.states[static_cast<size_t>(state)].motion;
  if (!m.apply) return;
  float t = timeInState;
  // With a duration of 2 and 5 spent in the state, a loop shows time 1 and a single play holds at
  // 2; a duration of 0 passes the time on unchanged.
  if (m.duration > 0) t = m.loop ? RepeatTime(timeInState, m.duration) : std::min(timeInState, m.duration);
  m.apply(gameObject(), t);
}

void Animator::Update() {
  if (state < 0) return;
  TakeTransitions();
  timeInState += world().clock().deltaTime() * speed;
  Apply();
}

}  // namespace engine
