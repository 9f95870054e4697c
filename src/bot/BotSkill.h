#pragma once
#include <optional>
#include <string>

namespace bot {

// How well the bot plays. It sees the whole track ahead at once; what tells a bot from a
// perfect player is when its hands follow what it has seen, how often they come late, and how
// far it will go out of its way for a pickup.
struct BotSkill {
  std::string name;
  float reactionDelay = 0;  // seconds between seeing what to do and the finger moving
  float jitter = 0;         // the delay varies by up to this much either way
  float lateChance = 0;     // chance, per swipe, that it comes this much later still
  float lateBy = 0;
  float greed = 0;          // 0 ignores pickups, 1 steps across for every one that is safe

  // "perfect", "good" or "casual"; nothing for another name.
  static std::optional<BotSkill> Named(const std::string& name);
  static const char* Names();  // for usage texts
};

}  // namespace bot
