#include "audio/AudioManager.h"
#include "content/SceneParts.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace content {

void AddAudioContent(engine::World& world) {
  engine::GameObject& holder = world.CreateObject("AudioManager");
  // built switched off, so the manager wakes with its sources and lists in place
  holder.SetActive(false);
  auto& music = holder.AddComponent<engine::AudioSource>();
  music.loop = true;
  holder.AddComponent<engine::AudioSource>();
  auto& audio = holder.AddComponent<AudioManager>();
  const SoundBank& bank = SoundBank::Get();
  for (const SoundBank::Track& t : bank.tracks) audio.tracks.push_back({t.name, t.clip});
  for (const SoundBank::Effect& e : bank.effects) audio.sounds.push_back({e.name, e.variants, e.streak, e.streakGap});
  holder.SetActive(true);
}

}  // namespace content
