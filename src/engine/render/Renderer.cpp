/*
 * Gathers a world into one reused frame, whose buffers keep their capacity between draws, and
 * passes it to the backend.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/ui/UiDrawList.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<RenderBackend> b) : backend(std::move(b)) {
  frame.instances.reserve(4096);
  frame.batches.reserve(64);
  frame.glows.reserve(512);
  frame.puffs.reserve(128);
  frame.ribbons.reserve(512);
}

void Renderer::Draw(World& world, int width, int height) {
  builder.Build(world, width, height, frame);
  backend->Draw(frame);
}

void Renderer::DrawUi(const UiDrawList& list) { backend->DrawUi(list); }

void Renderer::DrawWithUi(World& world, int width, int height, const UiDrawList& list) {
  // SkipScene's default clears the stats, so a hidden scene leaves no counts from the frame
  // before.
  if (list.coversScreen)
    backend->SkipScene(width, height);
  else
    Draw(world, width, height);
  DrawUi(list);
}

}  // namespace engine
