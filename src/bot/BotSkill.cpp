#include "bot/BotSkill.h"

namespace bot {

std::optional<BotSkill> BotSkill::Named(const std::string& name) {
  // perfect: no delay and no mistakes, the proof that a track can be run
  if (name == "perfect") return BotSkill{name, 0.0f, 0.0f, 0.0f, 0.0f, 0.4f, BotWeights{}};
  // good: a practised player, who times most swipes well and now and then swipes late
  if (name == "good") return BotSkill{name, 0.10f, 0.05f, 0.02f, 0.22f, 0.6f, BotWeights{}};
  // casual: slower hands, more late swipes, and less interest in what lies in other lanes
  if (name == "casual") return BotSkill{name, 0.18f, 0.08f, 0.06f, 0.30f, 0.25f, BotWeights{}};
  return std::nullopt;
}

const char* BotSkill::Names() { return "perfect, good or casual"; }

}  // namespace bot
