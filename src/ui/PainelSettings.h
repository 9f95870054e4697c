#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progress/PlayerSettings.h"

namespace engine {
class Slider;
}
class CDeslizante;
class SettingAudio;
class UI_Fader;

// The settings panel, opened from the menu and from the pause panel: the music and effects
// volumes, and the player's switches. Its window slides up into place as the panel fades in
// and back down as it fades out; from the moment it starts to go it takes no press.
class PainelSettings : public engine::Component {
 public:
  engine::Ref<CDeslizante> slide;        // designer-set: the window's slide
  engine::Ref<UI_Fader> fader;           // designer-set: the panel's own fade
  engine::Ref<engine::Slider> sldMusic;  // designer-set
  engine::Ref<engine::Slider> sldSfx;    // designer-set
  engine::Ref<SettingAudio> switches;    // designer-set: the menu's sound switches, which follow the volumes

  // Shows the panel; called back while it is going, it stays.
  void Open();
  // The back control: the window slides away and the panel fades out.
  void ClosePainel();

  // The sliders' operations: each stores its volume and sets it at once.
  void MusicVolume(float volume);
  void SfxVolume(float volume);
  // The switches' operation: the choice turns the other way, stored and in effect at once.
  void Flip(PlayerSettings::Toggle toggle);

  void OnEnable() override;

 private:
  void Enter();
};
