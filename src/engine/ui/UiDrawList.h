#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// One corner of a UI triangle. Positions are screen pixels with the origin at the bottom-left
// (as touches use); u, v address the UI atlas, whose texel (0.5, 0.5)/size is opaque white so
// solid shapes and text share one texture and one shader.
struct UiVertex {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;  // straight (not premultiplied) sRGB colour
};

// The UI atlas: one 8-bit coverage channel. `generation` changes whenever pixels change, so
// the renderer uploads it again only then.
struct UiAtlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height, row 0 at the top
  uint32_t generation = 0;
};

// A run of indices drawn with one scissor rectangle (clipW == 0: no clipping).
struct UiBatch {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// What the UI pass draws over the 3D frame, rebuilt each frame by the widget toolkit into
// buffers it keeps (cleared, never freed), drawn in order by the renderer's UI pass.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  const UiAtlas* atlas = nullptr;
  int screenWidth = 0;
  int screenHeight = 0;
  // An opaque, unrotated solid rectangle over the whole screen is drawn: nothing of the 3D
  // frame beneath shows.
  bool coversScreen = false;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    coversScreen = false;
  }
};

}  // namespace engine
