#pragma once
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

// What the audio manager really started in a world, oldest first, read from the audio
// system's record: the effects on its effects source, and the music on its music source.
inline std::vector<std::string> PlayedSounds(const engine::World& world, bool musicSource = false) {
  std::vector<std::string> names;
  const AudioManager* audio = AudioManager::main.Get();
  const engine::AudioSystem* system = world.Find<engine::AudioSystem>();
  if (!audio || !system) return names;
  const engine::AudioSource* source = musicSource ? audio->music : audio->sfx;
  for (uint64_t i = 0; i < system->startCount(); ++i)
    if (const engine::AudioSystem::Start* s = system->StartAt(i))
      if (s->source == source) names.push_back(s->clip->name());
  return names;
}
inline std::vector<std::string> PlayedMusic(const engine::World& world) { return PlayedSounds(world, true); }

// Gives the audio manager a short effect of that name, for fixtures whose enemies or pickups use
// a sound the game's own list does not have.
inline void GiveSound(const std::string& name) {
  if (AudioManager* audio = AudioManager::main.Get())
    audio->sounds.push_back({name, {std::make_shared<engine::AudioClip>(name, 1, std::vector<float>(480, 0.1f))}});
}
