#pragma once
#include "engine/render/RenderStats.h"

namespace engine {

struct RenderFrame;
struct UiDrawList;

// Draws gathered frames. The GL one draws into whatever framebuffer is bound (the window's,
// or an offscreen one); the null one draws nothing and only counts.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The UI over the 3D frame just drawn.
  virtual void DrawUi(const UiDrawList& list) = 0;
  const RenderStats& stats() const { return lastStats; }

 protected:
  RenderStats lastStats;
};

}  // namespace engine
