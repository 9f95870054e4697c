#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Singleton.h"

namespace engine {
class GameObject;
}
class PoolPlatforms;

// The track generator: lays the opening stretch at once, then, while the run lasts, one
// straight module per interval and a curve at the start of each straight run. The straight
// runs alternate between two headings at right angles, so the track is a staircase. It keeps
// the modules the runner has not passed yet, oldest first.
class CreatePlatforms : public Singleton<CreatePlatforms> {
 public:
  CreatePlatforms();

  // designer-set
  int32_t typeMaxBlock = 5;  // highest obstacle or block variant
  int32_t lengthMax = 10;    // a straight run is shorter than this
  int32_t lengthMin = 5;     // and at least this long
  std::vector<PoolPlatforms*> platform;  // module pools; every request goes to the first

  float speedTime = 0;  // seconds between two straight modules
  int32_t type = 1;     // module type of the current straight run
  bool girar = false;   // false: the base heading, true: turned a quarter to the right
  engine::Ref<engine::GameObject> currentModule;
  std::vector<engine::GameObject*> listPlatforms;

  float SpeedTime() const { return speedTime; }
  // Takes a run speed: the interval is the time it needs for one module of 4.5 units.
  void SpeedTime(float value) { speedTime = 0.45f / value * 10.0f; }
  engine::GameObject* CurrentModule() const { return currentModule.Get(); }
  void CurrentModule(engine::GameObject* value) { currentModule = value; }
  const std::vector<engine::GameObject*>& ListPlatforms() const { return listPlatforms; }

  void CurrentPlatforms();
  void StarPlatforms();
  // One generation routine: a curve and a straight run, then its successor. The track has one
  // chain of them: a routine started anew, by whoever, ends the one that ran before it.
  engine::Routine Generate();
  // Starts a new chain on this component, so the chain that ran before (waiting, or frozen by a
  // pause's endless interval) is ended at once and not left behind.
  void StartGeneration();
  void RestartPlataform();
  void RemovePlatformList(engine::GameObject& platf);
  // The modules laid before this one leave the track as if the runner had left them: a runner
  // revived on it will never be in them to leave them itself.
  void LeaveBefore(const engine::GameObject& module);
  void RemoveAllPlatforms();
  // Lays one straight module, or one curve, at the exit point of the last module.
  void Create();
  void CreateCurve();

 private:
  engine::GameObject* Take(const std::string& name);
  // Lays one straight as Create does; when plain, the type's plain module whatever the draw gave.
  void Lay(bool plain);

  uint64_t chain = 0;  // bumped by each new chain and by RemoveAllPlatforms: older routines stop laying
  engine::RoutineId chainRoutine = 0;
  std::string nameBuffer;   // reused for the template names, so laying does not allocate
};
