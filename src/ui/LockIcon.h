#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Pong;

// The lock badge over an avatar not owned yet: it pops in each time it is shown and pops out
// (hiding itself) on Out. Without a pop it is only shown and hidden.
class LockIcon : public engine::Component {
 public:
  engine::Ref<UI_Pong> pong;

  void OnEnable() override;
  void Out();
};
