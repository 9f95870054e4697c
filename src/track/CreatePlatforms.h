#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Singleton.h"
#include "track/DailyStream.h"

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
  // A straight module is this long along its heading: one is laid for each this many units the
  // runner covers. The modules' geometry is built to it.
  static constexpr float kModuleLength = 4.5f;

  CreatePlatforms();

  // designer-set
  int32_t typeMaxBlock = 5;  // highest obstacle or block variant
  int32_t lengthMax = 10;    // a straight run is shorter than this
  int32_t lengthMin = 5;     // and at least this long
  std::vector<PoolPlatforms*> platform;  // module pools; every request goes to the first
  // The first straights of the opening stretch are plain modules, so that nothing stands in the
  // runner's way in the moment it runs before the swipes are on.
  int32_t openingPlainStraights = 0;
  // The most modules the track holds ahead of the runner. The pacing lays a curve at once at
  // each straight run's start, on top of one straight per module length run, so a long life
  // would otherwise lay more and more track ahead, and its memory and frame time would grow
  // without end. A full track holds the next module for another interval.
  int32_t maxModulesAhead = 40;

  float speedTime = 0;  // seconds between two straight modules
  int32_t type = 1;     // module type of the current straight run
  bool girar = false;   // false: the base heading, true: turned a quarter to the right
  engine::Ref<engine::GameObject> currentModule;
  std::vector<engine::GameObject*> listPlatforms;

  float SpeedTime() const { return speedTime; }
  // Takes a run speed: the interval is the time it needs for one module's length.
  void SpeedTime(float value) { speedTime = kModuleLength / value; }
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

  // The daily run: the day's track from its beginning, laid from the day's own random source
  // (the opening stretch again, from `start`), and back to the world's source at its end.
  void BeginDaily(const std::string& date, engine::GameObject& start);
  void EndDaily() { dailyStream.End(); }
  const DailyStream& daily() const { return dailyStream; }
  // Modules laid since the track was last cleared (the opening stretch's first is 1).
  uint64_t laidCount() const { return laid; }
  // What the track's pieces draw from as they are laid: the day's source in a daily run, the
  // world's otherwise. Also the difficulty the draws read and the obstacle's turn, which a
  // daily run takes from where the module lies on the day's track rather than from the run.
  static engine::Random& TrackRandom(engine::World& world);
  static bool DailyTrack() { return HasInstance() && Instance().dailyStream.active(); }
  static int32_t TrackTypeObstacle();
  static bool TrackObstacle();

 private:
  engine::GameObject* Take(const std::string& name);
  bool Full() const { return static_cast<int32_t>(listPlatforms.size()) >= maxModulesAhead; }
  // Lays one straight as Create does; when plain, the type's plain module whatever the draw gave.
  void Lay(bool plain);

  int32_t TrackTypePlatform() const;

  // The straight run under way: its straights still to lay, and whether its curve is still due.
  // A chain that ends early (a death, a pause) leaves them; a daily run's next chain lays them,
  // so the day's track is one track however the run went.
  int32_t runStraights = 0;
  bool curveDue = false;
  DailyStream dailyStream;
  uint64_t laid = 0;
  uint64_t chain = 0;  // bumped by each new chain and by RemoveAllPlatforms: older routines stop laying
  engine::RoutineId chainRoutine = 0;
  std::string nameBuffer;   // reused for the template names, so laying does not allocate
};
