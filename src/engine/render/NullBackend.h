#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// A backend with no GPU: the headless host and the tests count a frame's draws with it.
class NullBackend : public RenderBackend {
 public:
  void Draw(const RenderFrame& frame) override;
  void DrawUi(const UiDrawList& list) override;
};

}  // namespace engine
