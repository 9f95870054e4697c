#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The sound-effect and music switches. Each switch has an on and an off face, of which one is
// shown: at its first activation by the volume then set; pressing a face sets the volume and
// shows the other face.
class SettingAudio : public engine::Component {
 public:
  engine::Ref<engine::GameObject> btn_som_on;
  engine::Ref<engine::GameObject> btn_som_off;
  engine::Ref<engine::GameObject> btn_musica_on;
  engine::Ref<engine::GameObject> btn_musica_off;
  // designer-set: the volumes a switch turned on gives
  float sfxOnVolume = 1;
  float musicOnVolume = 0.7f;

  void Start() override;
  // Shows each switch's face by its volume now (the settings panel's sliders call it).
  void ShowVolumes();

  // The faces' operations: each sets its volume (stored) and swaps the switch's faces.
  void SfxOff();
  void SfxOn();
  void MusicOff();
  void MusicOn();
};
