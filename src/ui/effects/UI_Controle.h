#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/effects/EffectWait.h"

namespace engine {
class GameObject;
}
class UI_Deslizante;
class UI_Escala;
class UI_Pong;

// Sequences a top-level panel: each time the panel is activated its elements play their entry
// effects a moment later; on request they play their exit effects, and 0.6 s later the target
// panel opens and this one hides.
class UI_Controle : public engine::Component {
 public:
  std::vector<engine::Ref<UI_Deslizante>> guiDeslizante;
  std::vector<engine::Ref<UI_Escala>> guiEscala;
  std::vector<engine::Ref<UI_Pong>> guiPong;
  engine::Ref<engine::GameObject> abrirPainel;
  EffectWait startDelay;
  EffectWait disableDelay;

  void Awake() override;
  void OnEnable() override;

  void PlayStartEffects();
  void PlayEndEffect();
  // Only while its panel is active: exit effects, then the swap.
  void BTNExecutar();

 private:
  engine::Routine DeslizanteEntrada();
  engine::Routine OpenPainel();
};
