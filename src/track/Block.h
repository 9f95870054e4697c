#pragma once
#include "engine/core/Routine.h"
#include "track/BlockBase.h"
#include "track/FreshState.h"
#include "track/ParticleName.h"

namespace engine {
class RigidBody;
}

// On the root of every track module: re-rolls coins or a trap each time the module is laid,
// and once the runner has left it takes it off the track, breaks it, lets it fall and puts it
// back in the pool.
class Block : public BlockBase {
 public:
  ParticleName particle = ParticleName::Break_Rock;  // designer-set
  float time = 2;  // designer-set: seconds of falling before the module is put away
  engine::RigidBody* rb = nullptr;
  engine::Ref<engine::GameObject> trap;

  // Hides the coins and removes the trap, so that a revived runner starts on clear ground.
  void DisableObjects();
  // Takes the module off the track and lets it break and fall, as when the runner leaves it.
  void LeaveTrack();
  engine::Routine DisableObject(float _time);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void DestroyTrap();
  void ShowCoins(bool show);

  // The coin row as it was made: a daily run lays every module from it, so what an earlier
  // run took from this copy, or showed on it, never shows on the day's track.
  FreshState coinsFresh;
};
