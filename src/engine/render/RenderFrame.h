#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// One shape's placement and look, as the vertex shader reads it per instance: the rows of its
// object-to-world matrix, its size (w: the lights that reach it in the whole part, half its
// crack in the fraction), colour and emission, both linear (emission's w: a seed that varies
// the pattern from piece to piece).
struct InstanceData {
  float row0[4], row1[4], row2[4];
  float size[4];
  float color[4];
  float emission[4];

  // The lights the shading loops over: how many in the low 3 bits, then each one's place in
  // the frame's lights in 2 bits, in the frame's order.
  int lightCount() const { return LightCode() & 7; }
  int light(int k) const { return (LightCode() >> (3 + 2 * k)) & 3; }
  int LightCode() const { return static_cast<int>(size[3]); }
};

// A camera-facing sprite: position and size, colour, and x: 0 a soft disc, 1 a four-pointed
// sparkle; y: its turn in radians.
struct SpriteData {
  float position[4];
  float color[4];
  float params[4];
};

// A corner of a trail's ribbon; `fade` runs from 1 at the head to 0 at the tail, edge from -1
// to 1 across it.
struct RibbonVertex {
  float position[3];
  float fade;
  float color[4];
  float edge;
  float pad[3];
};

enum class RenderPass : uint8_t { Opaque, Blend };

// A run of instances drawn with one mesh and one shading in one call.
struct Batch {
  MeshShape shape = MeshShape::Box;
  Surface surface = Surface::Plain;
  RenderPass pass = RenderPass::Opaque;
  uint32_t first = 0;
  uint32_t count = 0;
};

struct PointLight {
  Vec3 position{0};
  float range = 10;
  Vec3 color{0};  // linear, times intensity
};

// What one frame draws, gathered from the scene without touching the GPU: the buffers are
// cleared and refilled each frame, so once they have grown a frame allocates nothing.
struct RenderFrame {
  static constexpr int kMaxLights = 4;

  CameraView camera;
  int width = 0, height = 0;
  float time = 0;
  Vec3 fogColor{0.18f, 0.14f, 0.31f};  // sRGB, as the fog layer's material holds it
  float fogStart = 9, fogEnd = 42;
  PointLight lights[kMaxLights];
  int lightCount = 0;

  std::vector<InstanceData> instances;  // batch by batch
  std::vector<Batch> batches;           // opaque ones first
  std::vector<SpriteData> glows;        // added on top: halos and sparkles
  std::vector<SpriteData> puffs;        // blended: dust
  std::vector<RibbonVertex> ribbons;    // triangles of the trails

  void Clear() {
    instances.clear();
    batches.clear();
    glows.clear();
    puffs.clear();
    ribbons.clear();
    lightCount = 0;
  }
};

}  // namespace engine
