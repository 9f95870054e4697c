#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Plays an object's controller: parameters are set by the game, transitions are taken and the
// current state's motion is applied once a frame.
class Animator : public Component {
 public:
  void SetController(AnimatorController c);
  const AnimatorController& controller() const { return machine; }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition uses it, as designers expect.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  const std::string& currentState() const;
  float stateTime() const { return timeInState; }
  // How many transitions were taken since the object was made: a cheap way to see that
  // something happened.
  int transitionsTaken() const { return taken; }
  void Play(std::string_view state);  // jumps straight to a state

  float speed = 1.0f;

  // What a culled animator does (see SetCulled). CullUpdateTransforms is for motions whose pose
  // comes from the state's time alone: the time runs on and transitions are taken, but no pose
  // is written until the animator is no longer culled, when it poses its object at once.
  enum class CullingMode { AlwaysAnimate, CullUpdateTransforms };
  CullingMode cullingMode = CullingMode::AlwaysAnimate;
  // Set by what knows that the object cannot be seen (too far from the view to be drawn).
  void SetCulled(bool value);
  bool culled() const { return isCulled; }

  void Awake() override;
  void Update() override;

 private:
  void Enter(int state);
  void TakeTransitions();
  void Apply();

  AnimatorController machine;
  std::vector<char> boolValues;
  std::vector<char> triggerValues;
  int state = -1;
  float timeInState = 0;
  int taken = 0;
  bool isCulled = false;
};

}  // namespace engine
