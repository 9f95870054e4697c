/*
 * Keeps two pairs of on and off faces in step with the effects and music volumes held by ui_audio.
 * The press operations set a volume and then its faces, while ShowVolumes reads the volumes back,
 * for changes made elsewhere.
 */
#include "ui/SettingAudio.h"

#include "engine/core/GameObject.h"
#include "ui/AudioCalls.h"

namespace {

void Faces(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool sounding) {
  if (engine::GameObject* o = off.Get()) o->SetActive(!sounding);
  if (engine::GameObject* o = on.Get()) o->SetActive(sounding);
}

}  // namespace

void SettingAudio::Start() { ShowVolumes(); }

// Any volume other than 0 counts as on, however quiet.
void SettingAudio::ShowVolumes() {
  Faces(btn_som_on, btn_som_off, ui_audio::SfxVolume() != 0);
  Faces(btn_musica_on, btn_musica_off, ui_audio::MusicVolume() != 0);
}

void SettingAudio::SfxOff() {
  ui_audio::ChangeSFXVolume(0);
  Faces(btn_som_on, btn_som_off, false);
}

void SettingAudio::SfxOn() {
  ui_audio::ChangeSFXVolume(sfxOnVolume);
  Faces(btn_som_on, btn_som_off, true);
}

void SettingAudio::MusicOff() {
  ui_audio::ChangeMusicVolume(0);
  Faces(btn_musica_on, btn_musica_off, false);
}

// Turning music on gives the fixed musicOnVolume, not the level it had before it was turned off.
void SettingAudio::MusicOn() {
  ui_audio::ChangeMusicVolume(musicOnVolume);
  Faces(btn_musica_on, btn_musica_off, true);
}
