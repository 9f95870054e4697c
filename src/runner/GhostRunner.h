#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "progress/GhostPath.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine
class RunnerPose;

// The ghost of the daily run. In a daily run it takes the runner's path as the run is played,
// and at each game over that brings a new best of the day it keeps that path as the day's
// ghost. When a daily run starts and the day has a ghost, a translucent figure of the avatar
// in play follows the ghost's path in time from the run's start, and leaves where that attempt
// ended, posed as a runner at the speed that attempt ran. It reads the run and never touches it:
// it draws nothing from any random source, and its figure has no body or collider.
class GhostRunner : public engine::Component {
 public:
  // designer-set: the ghost figure of each avatar, in the avatar list's order
  std::vector<const engine::Template*> figures;

  // Whether the ghost shows now, where, and how far it had run by this moment.
  bool shown() const;
  engine::Vec3 position() const { return at; }
  float distance() const { return ran; }
  const GhostPath& path() const { return ghost; }

  void Awake() override;
  void Update() override;

 private:
  void BeginRun();
  void EndRun();
  void Take(float dt);
  void Keep();
  void Follow(float dt);

  GhostPath ghost;     // the day's best attempt
  GhostPath taking;    // this run's, as it goes
  bool loaded = false;
  bool blocked = false;  // the file there could not be read or moved aside: it is left alone
  bool daily = false;    // this run is a daily one
  bool wasPlaying = false;
  float runTime = 0;
  float sinceSample = 0;
  engine::Vec3 at{0};
  float ran = 0;
  engine::Ref<engine::GameObject> figure;
  RunnerPose* figurePose = nullptr;
};
