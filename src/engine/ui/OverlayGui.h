#pragma once
#include "engine/core/Component.h"

namespace engine {

class UiOverlay;

// A component that draws in the immediate-mode overlay: each frame's drawing pass calls
// OnGUI of every active one over the screen layouts, deeper guiDepth first (so lower depths
// come out on top).
class OverlayGui : public Component {
 public:
  int guiDepth = 0;

  virtual void OnGUI(UiOverlay& gui) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
