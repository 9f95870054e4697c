#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Escala;

// On the game-over panel: a run that beat the best distance gets its badge, which grows in as
// the panel opens; any other run shows none.
class NewBestBadge : public engine::Component {
 public:
  engine::Ref<UI_Escala> badge;  // designer-set: the badge's grow

  void OnEnable() override;
};
