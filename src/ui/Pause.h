#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Pong;

// The pause panel: opening it halts the run, closing it resumes it (each a toggle of the
// run's pause). The engine's clock goes on, so timers and effects keep running.
class Pause : public engine::Component {
 public:
  engine::Ref<UI_Pong> pong;

  void OnEnable() override;
  void ClosePainel();
};
