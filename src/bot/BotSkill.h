#pragma once
#include <optional>
#include <string>

namespace bot {

// How the bot weighs one plan against another: each lane, kept or stepped to, with or without a
// jump, is scored by how far it runs clear and by what it asks and gives on the way.
struct BotWeights {
  float perUnitRun = 10;        // each unit of track the plan runs clear, up to enough of them:
  float enoughRun = 6;          // this many units, or what the runner covers in
  float enoughSeconds = 0.9f;   // this many seconds: a lane clear that far is as good as any for now
  float perStep = 0.8f;         // each sideways step the plan asks
  float jump = 0.3f;            // a jump the plan asks
  float keepLane = 0.5f;        // the lane the runner is in: no step without a reason
  float touchesAvoided = 5;     // the plan passes through something the run keeps away from
  float fragile = 3;            // the plan would not hold at the speed a bolt's hit gives
  float perPickup = 0.6f;       // each pickup's worth on the way, times the skill's greed
  int avoidedWorth = 8;         // what a thing kept away from on the way takes off the pickups
};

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
  BotWeights weights{};

  // "perfect", "good" or "casual"; nothing for another name.
  static std::optional<BotSkill> Named(const std::string& name);
  static const char* Names();  // for usage texts
};

}  // namespace bot
