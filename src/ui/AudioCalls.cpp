/*
 * Passes the screens' sound requests to the current AudioManager, looked up afresh on each call.
 * Without one, actions do nothing and the volume getters fall back to the world's settings.
 */
#include "ui/AudioCalls.h"

#include "audio/AudioManager.h"
#include "engine/core/World.h"

namespace {

// Without an audio manager in the scene (a bare test world) the volumes read as stored.
float Stored(const char* key, float absent) {
  // With no world either, the caller's default is returned: 1.0 for effects, 0.7 for music.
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
void StopMusic() {
  if (AudioManager* a = AudioManager::main.Get()) a->StopMusic();
}
void MuteButton() {
  if (AudioManager* a = AudioManager::main.Get()) a->MuteButton();
}
void PitchSpeed() {
  if (AudioManager* a = AudioManager::main.Get()) a->PitchSpeed();
}
float SfxVolume() {
  AudioManager* a = AudioManager::main.Get();
  return a ? a->sfxVolume() : Stored("SFX Volume", 1.0f);
}
float MusicVolume() {
  AudioManager* a = AudioManager::main.Get();
  return a ? a->musicVolume() : Stored("Music Volume", 0.7f);
}
// Without a manager the new volume is dropped, not written to the settings, so SfxVolume goes on
// returning the stored value.
void ChangeSFXVolume(float v) {
  if (AudioManager* a = AudioManager::main.Get()) a->ChangeSFXVolume(v);
}
void ChangeMusicVolume(float v) {
  if (AudioManager* a = AudioManager::main.Get()) a->ChangeMusicVolume(v);
}

}  // namespace ui_audio
