#include "ui/PainelSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/AudioCalls.h"
#include "ui/SettingAudio.h"
#include "ui/effects/CDeslizante.h"
#include "ui/effects/UI_Fader.h"

void PainelSettings::Open() {
  if (!gameObject().activeSelf()) {
    gameObject().SetActive(true);  // OnEnable brings it in
    return;
  }
  engine::RectTransform* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!rt || !rt->leaving()) return;  // already shown: one tap, one opening
  // on its way out: it stays, and its window comes back up
  StopAllRoutines();
  if (UI_Fader* f = fader.Get()) f->Stay();
  Enter();
}

void PainelSettings::OnEnable() {
  // the sliders show the volumes as they are now, whoever set them
  if (engine::Slider* s = sldMusic.Get()) s->value = ui_audio::MusicVolume();
  if (engine::Slider* s = sldSfx.Get()) s->value = ui_audio::SfxVolume();
  Enter();  // the panel's fader fades it in by itself each time it is shown
}

void PainelSettings::Enter() {
  if (CDeslizante* s = slide.Get()) StartRoutine(s->EntryEffect());
}

void PainelSettings::ClosePainel() {
  engine::RectTransform* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!gameObject().activeInHierarchy() || (rt && rt->leaving())) return;
  if (CDeslizante* s = slide.Get()) StartRoutine(s->ExitEffect());
  if (UI_Fader* f = fader.Get()) f->FadeOut();  // marks the panel leaving, and hides it at the end
  else gameObject().SetActive(false);
}

void PainelSettings::MusicVolume(float volume) {
  ui_audio::ChangeMusicVolume(volume);
  if (SettingAudio* s = switches.Get()) s->ShowVolumes();
}

void PainelSettings::SfxVolume(float volume) {
  ui_audio::ChangeSFXVolume(volume);
  if (SettingAudio* s = switches.Get()) s->ShowVolumes();
}

void PainelSettings::Flip(PlayerSettings::Toggle toggle) { world().Get<PlayerSettings>().Flip(toggle); }
