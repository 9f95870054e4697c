#include "ui/AudioCalls.h"

#include "audio/AudioManager.h"
#include "engine/core/World.h"

// The audio manager's toggles and volumes come with the audio work; until its operations
// exist these calls reach nothing (the volumes read their stored settings, which the manager
// applies at creation), and they reach the manager as soon as it has them.
namespace {

template <class A>
void Mute(A& audio) {
  if constexpr (requires { audio.MuteButton(); }) audio.MuteButton();
}
template <class A>
void Pitch(A& audio) {
  if constexpr (requires { audio.PitchSpeed(); }) audio.PitchSpeed();
}
template <class A>
float Sfx(A& audio, float stored) {
  if constexpr (requires { static_cast<float>(audio.sfxVolume()); }) return audio.sfxVolume();
  else if constexpr (requires { static_cast<float>(audio.sfxVolume); }) return audio.sfxVolume;
  else return stored;
}
template <class A>
float Music(A& audio, float stored) {
  if constexpr (requires { static_cast<float>(audio.musicVolume()); }) return audio.musicVolume();
  else if constexpr (requires { static_cast<float>(audio.musicVolume); }) return audio.musicVolume;
  else return stored;
}
template <class A>
void SetSfx(A& audio, float v) {
  if constexpr (requires { audio.ChangeSFXVolume(v); }) audio.ChangeSFXVolume(v);
}
template <class A>
void SetMusic(A& audio, float v) {
  if constexpr (requires { audio.ChangeMusicVolume(v); }) audio.ChangeMusicVolume(v);
}

float Stored(const char* key, float absent) {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->settings().GetFloat(key, absent) : absent;
}

}  // namespace

namespace ui_audio {

void Shot(std::string_view name) {
  if (AudioManager* a = AudioManager::main.Get()) a->Shot(name);
}
void PlayMusic(std::string_view name) {
  if (AudioManager* a = AudioManager::main.Get()) a->PlayMusic(name);
}
void MuteButton() {
  if (AudioManager* a = AudioManager::main.Get()) Mute(*a);
}
void PitchSpeed() {
  if (AudioManager* a = AudioManager::main.Get()) Pitch(*a);
}
float SfxVolume() {
  const float stored = Stored("SFX Volume", 1.0f);
  AudioManager* a = AudioManager::main.Get();
  return a ? Sfx(*a, stored) : stored;
}
float MusicVolume() {
  const float stored = Stored("Music Volume", 0.7f);
  AudioManager* a = AudioManager::main.Get();
  return a ? Music(*a, stored) : stored;
}
void ChangeSFXVolume(float v) {
  if (AudioManager* a = AudioManager::main.Get()) SetSfx(*a, v);
}
void ChangeMusicVolume(float v) {
  if (AudioManager* a = AudioManager::main.Get()) SetMusic(*a, v);
}

}  // namespace ui_audio
