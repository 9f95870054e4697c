#pragma once
#include <string_view>

// What the screens ask of the scene's AudioManager, in one place.
namespace ui_audio {

void Shot(std::string_view name);
void PlayMusic(std::string_view name);
void StopMusic();
// The music's mute toggle and the boost's pitch toggle (each called in pairs).
void MuteButton();
void PitchSpeed();
float SfxVolume();
float MusicVolume();
void ChangeSFXVolume(float volume);
void ChangeMusicVolume(float volume);

}  // namespace ui_audio
