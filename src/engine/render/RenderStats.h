#pragma once
#include <cstdint>

namespace engine {

struct RenderFrame;

// What drawing one frame costs the GPU: its draw calls and triangles.
struct RenderStats {
  uint32_t drawCalls = 0;
  uint64_t triangles = 0;

  // The calls a frame takes: one per batch of shapes, one for the background, one each for
  // the blended puffs, the ribbons and the glows when there are any. Every backend draws a
  // frame this way, so the null one counts what the GL one would do.
  static RenderStats Of(const RenderFrame& frame);
};

}  // namespace engine
