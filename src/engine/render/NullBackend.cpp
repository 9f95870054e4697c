/*
 * Counts draw calls and triangles without drawing; Draw restarts the totals and DrawUi adds
 * non-empty batches, so Draw comes first.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void NullBackend::Draw(const RenderFrame& frame) { lastStats = RenderStats::Of(frame); }

void NullBackend::DrawUi(const UiDrawList& list) {
  for (const UiBatch& b : list.batches)
    if (b.indexCount > 0) {
      ++lastStats.drawCalls;
      lastStats.triangles += b.indexCount / 3;
    }
}

}  // namespace engine
