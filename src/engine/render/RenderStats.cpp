/*
 * Adds up a frame's cost from its gathered lists, without touching the GPU.
 */
#include "engine/render/RenderStats.h"

#include "engine/render/RenderFrame.h"
#include "engine/render/ShapeMeshes.h"

namespace engine {

RenderStats RenderStats::Of(const RenderFrame& frame) {
  RenderStats s;
  for (const Batch& b : frame.batches) {
    if (b.count == 0) continue;
    ++s.drawCalls;
    // Instances times the mesh's triangles: 10 boxes of 12 triangles add 120 in a single call.
    s.triangles += static_cast<uint64_t>(b.count) * ShapeMeshes::Shared().Triangles(b.shape);
  }
  ++s.drawCalls;  // the background
  s.triangles += 1;
  if (!frame.puffs.empty()) {
    ++s.drawCalls;
    // Each sprite is a quad of two triangles.
    s.triangles += 2 * frame.puffs.size();
  }
  if (!frame.ribbons.empty()) {
    ++s.drawCalls;
    s.triangles += frame.ribbons.size() / 3;
  }
  if (!frame.glows.empty()) {
    ++s.drawCalls;
    s.triangles += 2 * frame.glows.size();
  }
  return s;
}

}  // namespace engine
