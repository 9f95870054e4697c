#pragma once
#include <string>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class ViewGuard;
class VirtualCamera;

// Chooses one of its virtual cameras by the current state of an animation controller and
// blends from the previous one to it over the designer's blend time. It writes the result to
// its output object (the scene's main camera).
class StateDrivenCamera : public Component {
 public:
  struct Instruction {
    std::string state;  // the animation state
    Ref<VirtualCamera> camera;
  };
  struct Blend {
    std::string from;  // "" stands for any view
    std::string to;    // "" stands for any view
    float seconds = 0;
  };

  Ref<Animator> animatedTarget;       // designer-set; the component's own Animator when empty
  std::vector<Instruction> instructions;
  std::vector<Blend> customBlends;    // the first that fits wins
  float defaultBlend = 2.0f;          // seconds
  Ref<GameObject> output;             // designer-set: the object that shows the blended view
  Ref<ViewGuard> guard;               // designer-set: keeps the output clear of pieces; none lets it pass

  bool IsBlending() const { return blendSeconds > 0 && blendElapsed < blendSeconds; }
  VirtualCamera* LiveCamera() const { return live.Get(); }
  const CameraState& State() const { return state; }
  // What the output shows: the state, moved by the guard.
  const CameraState& Shown() const { return shown; }

  // Chooses, blends and writes the output once (the rig calls it after the views' pipelines).
  void UpdateRig(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  VirtualCamera* Chosen() const;
  float BlendTime(const VirtualCamera* from, const VirtualCamera* to) const;

  Ref<VirtualCamera> live;
  CameraState from;  // the pose the blend started from
  CameraState state;
  CameraState shown;  // the state as the guard lets it be seen
  float blendSeconds = 0;
  float blendElapsed = 0;
  bool hasState = false;
};

}  // namespace engine
