#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The sound-effect and music switches: at its first activation each shows its on or off face
// by the volume then set.
class SettingAudio : public engine::Component {
 public:
  engine::Ref<engine::GameObject> btn_som_on;
  engine::Ref<engine::GameObject> btn_som_off;
  engine::Ref<engine::GameObject> btn_musica_on;
  engine::Ref<engine::GameObject> btn_musica_off;

  void Start() override;
};
