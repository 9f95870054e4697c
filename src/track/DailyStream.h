#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Random.h"

// The daily run's own random source. Seeded by the calendar day alone, it gives every player
// of that day the same track: the generator draws from it, and not from the world's source,
// while a daily run is laid. It also keeps what else the laying of a module would take from
// the run (how far along the day's track it lies, the obstacle's turn), so that nothing the
// player does, not a death, a continue or a pause, changes what the next module holds.
class DailyStream {
 public:
  // The modules the generator lays before the runner starts: the opening stretch and its curves.
  static constexpr int kOpeningModules = 22;

  static uint64_t SeedOf(const std::string& date);

  // Starts the day's track from its beginning.
  void Begin(const std::string& date);
  void End();
  bool active() const { return on; }
  const std::string& date() const { return day; }
  engine::Random& random() { return held ? aside : source; }
  // While held, what draws does not take from the day's source: a copy the module pool makes
  // to grow runs its first laying as it is made, and how many copies a run needed is the
  // player's doing, not the day's.
  void Hold(bool holding) { held = holding; }

  // A module has been laid on the day's track.
  void Laid() { ++laid; }
  // About where along the day's track the runner is when the next module is laid: the track
  // ahead of it is the opening stretch's length.
  int RunnerDistance() const;
  // The obstacle's turn of GameManager::GetObstacle, kept on the day's own count.
  bool NextObstacle();

 private:
  bool on = false;
  std::string day;
  engine::Random source;
  int laid = 0;
  int obstacleTurn = 0;
  bool held = false;
  engine::Random aside;
};
