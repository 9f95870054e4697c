#include "audio/AudioManager.h"
#include "content/SceneParts.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <vector>

namespace content {

void AddAudioContent(engine::World& world) {
  engine::GameObject& holder = world.CreateObject("AudioManager");
  // built switched off, so the manager wakes with its sources and lists in place
  holder.SetActive(false);
  auto& music = holder.AddComponent<engine::AudioSource>();
  music.loop = true;
  holder.AddComponent<engine::AudioSource>();
  auto& audio = holder.AddComponent<AudioManager>();
  // the clips are made off the first frame's path: the manager takes them once they are done,
  // or when it first has something to play (waiting for them then)
  auto take = [](AudioManager& manager) {
    const SoundBank& bank = SoundBank::Get();
    std::vector<AudioManager::MusicTrack> tracks;
    std::vector<AudioManager::Sound> sounds;
    for (const SoundBank::Track& t : bank.tracks) tracks.push_back({t.name, t.clip});
    for (const SoundBank::Effect& e : bank.effects) sounds.push_back({e.name, e.variants, e.streak, e.streakGap});
    // ahead of anything added to the lists meanwhile, as if they had been there from the start
    manager.tracks.insert(manager.tracks.begin(), tracks.begin(), tracks.end());
    manager.sounds.insert(manager.sounds.begin(), sounds.begin(), sounds.end());
  };
  if (SoundBank::Ready()) {
    take(audio);
  } else {
    audio.clipsReady = [] { return SoundBank::Ready(); };
    audio.takeClips = take;
  }
  holder.SetActive(true);
}

}  // namespace content
