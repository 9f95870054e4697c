#pragma once
#include <cstdint>
#include <string>

namespace bot {

// One life of a run as the bot lived it: from the runner starting (or running on after a
// continue) to its death or the end of the session.
struct BotLife {
  int run = 0;        // which run of the session (a restart begins the next)
  int life = 0;       // 0 for the run's first life, then one more per continue
  float distance = 0;  // the run's distance when the life ended
  double seconds = 0;  // time spent running in this life
  float topSpeed = 0;
  double shielded = 0;  // time run with the shield on
  int coins = 0, diamonds = 0;  // the run's counters when the life ended
  bool died = false;
  std::string cause;   // "obstacle", "trap", "enemy", "fall" or "other"; empty when alive
  std::string module;  // the module the runner died on
  bool boosted = false;  // it died while a bolt's speed boost was on (the HUD's speed bar showed)
};

}  // namespace bot
