#include "content/SoundBank.h"

#include <chrono>

#include "content/MusicComposer.h"
#include "content/SoundEffects.h"

namespace content {

SoundBank SoundBank::Make() {
  const auto begin = std::chrono::steady_clock::now();
  SoundBank bank;
  for (const EffectRecipe& r : EffectRecipes()) {
    Effect e{r.name, {}, r.streak, r.streakGap};
    // every variant carries the effect's own name: that is the name the game knows it by
    for (int v = 0; v < r.variants; ++v) e.variants.push_back(std::make_shared<engine::AudioClip>(r.name, 1, r.make(v)));
    bank.effects.push_back(std::move(e));
  }
  for (const TrackStyle& style : MusicComposer::Tracks())
    bank.tracks.push_back({style.name, std::make_shared<engine::AudioClip>(style.name, 2, MusicComposer::Compose(style))});
  bank.synthesisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return bank;
}

const SoundBank& SoundBank::Get() {
  static const SoundBank bank = Make();
  return bank;
}

}  // namespace content
