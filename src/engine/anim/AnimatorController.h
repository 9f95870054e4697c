#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Motion.h"

namespace engine {

// A state machine of motions driven by bool parameters and triggers: the designer's asset
// behind an Animator.
struct AnimatorController {
  struct State {
    std::string name;
    Motion motion;
  };
  struct Transition {
    std::string from;  // "" leaves from any state (but never into the state it is already in)
    std::string to;
    std::string trigger;           // fires when this trigger is set (and is then used up)
    std::string boolParameter;     // or when this bool has boolValue
    bool boolValue = true;
    bool atEnd = false;            // or when the motion of `from` has played to its end
  };

  std::vector<State> states;  // the first is where the machine starts
  std::vector<Transition> transitions;
  std::vector<std::string> bools;
  std::vector<std::string> triggers;

  AnimatorController& AddState(std::string name, Motion motion = {}) {
    states.push_back({std::move(name), std::move(motion)});
    return *this;
  }
  AnimatorController& OnTrigger(std::string from, std::string trigger, std::string to) {
    AddTrigger(trigger);
    transitions.push_back({std::move(from), std::move(to), std::move(trigger), "", true, false});
    return *this;
  }
  AnimatorController& OnBool(std::string from, std::string parameter, bool value, std::string to) {
    AddBool(parameter);
    transitions.push_back({std::move(from), std::move(to), "", std::move(parameter), value, false});
    return *this;
  }
  AnimatorController& AtEnd(std::string from, std::string to) {
    transitions.push_back({std::move(from), std::move(to), "", "", true, true});
    return *this;
  }
  void AddBool(const std::string& name) {
    for (const auto& b : bools)
      if (b == name) return;
    bools.push_back(name);
  }
  void AddTrigger(const std::string& name) {
    for (const auto& t : triggers)
      if (t == name) return;
    triggers.push_back(name);
  }
  int StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace engine
