#pragma once
#include <memory>

#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class World;
struct UiDrawList;

// Draws a world as its camera sees it: reads the scene into a frame, then hands the frame to
// its backend. The host calls Draw after the world's frame, then DrawUi with the UI's list,
// then presents.
class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend);

  void Draw(World& world, int width, int height);
  void DrawUi(const UiDrawList& list);
  // Both: the scene, then the UI over it; while the UI hides the whole screen (an opaque panel
  // over all of it, as the loading screen is) the scene is not drawn at all.
  void DrawWithUi(World& world, int width, int height, const UiDrawList& list);
  // See RenderBackend::SetRenderScale; a host may set it before any frame.
  void SetRenderScale(float scale) { backend->SetRenderScale(scale); }
  float renderScale() const { return backend->scale(); }

  const RenderStats& stats() const { return backend->stats(); }
  const RenderFrame& lastFrame() const { return frame; }

 private:
  std::unique_ptr<RenderBackend> backend;
  FrameBuilder builder;
  RenderFrame frame;
};

}  // namespace engine
