#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Controle;

// The menu's play control. The very first play only shows the tutorial; every other starts a
// run with the avatar on view and hands the menu over to the HUD through the menu's sequencer.
// The daily control starts the day's run the same way. A second tap while a run is already on its way (its boss is due) starts nothing more.
class PlayControl : public engine::Component {
 public:
  engine::Ref<UI_Controle> menu;  // designer-set: the menu's sequencer, whose target is the HUD

  void Play();
  // The same for the day's run.
  void PlayDaily();

 private:
  void StartRun(bool daily);
};
