#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/UiPass.h"

namespace engine {

// The OpenGL ES 3.0 backend, in the subset WebGL 2 shares: the opaque shapes instanced batch
// by batch with one shading per surface kind, the background, then the blended and additive
// pass (blob shadows, bubbles, dust, trails, halos and sparkles), all from one uniform buffer
// and one instance buffer uploaded per frame. It needs a current context and makes none.
class GlBackend : public RenderBackend {
 public:
  static constexpr int kSurfaceCount = static_cast<int>(Surface::Bubble) + 1;

  GlBackend() = default;
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // Builds the meshes, buffers and the programs every frame needs; false with the reason.
  bool Init(std::string& error);
  void Draw(const RenderFrame& frame) override;
  void DrawUi(const UiDrawList& list) override;
  void SkipScene(int width, int height) override;
  // Samples a pixel of the scene's own buffer. 0 (as made): the scene goes into a buffer of
  // its own only below full scale; more: always, multisampled, then resolved over the target,
  // which then can have no samples of its own (a window's that may be stretched over).
  void SetSceneSamples(int samples) { sceneSamples = samples; }

 private:
  GlProgram* Lit(Surface surface);
  void Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes);
  void DrawBatches(const RenderFrame& frame, RenderPass pass);
  void DrawScene(const RenderFrame& frame, int width, int height);
  // Binds what the scene is drawn into at this target size: the scene's own buffer (true), or
  // the target itself (false); width and height are the scene's, target the framebuffer that
  // was bound.
  bool BindSceneTarget(int fullWidth, int fullHeight, int& width, int& height, int& target);
  // Draws nothing, but in every state and with every shading the scene may use, so that
  // software GL makes its machine code for them now rather than mid-run, the first time a
  // blended shape of a new kind shows (a stall of tens of milliseconds and thousands of
  // allocations each). Steps: how many shadings to go through this time; own: into the
  // scene's own buffer, whose code is made apart from the target's.
  void Prepare(bool own, int width, int height, int steps);
  static constexpr int kPrepareAll = kSurfaceCount + 1;  // the shapes' shadings, then the sprites'

  struct Mesh {
    unsigned vao = 0, vertices = 0, indices = 0;
    int indexCount = 0;
  };
  std::array<Mesh, ShapeMeshes::kCount> meshes{};
  std::array<std::unique_ptr<GlProgram>, kSurfaceCount> lit{};
  std::array<bool, kSurfaceCount> failed{};
  GlProgram background, glow, puff, ribbon;
  UiPass ui;
  unsigned frameBuffer = 0, instanceBuffer = 0, spriteBuffer = 0, puffBuffer = 0, ribbonBuffer = 0, cornerBuffer = 0;
  unsigned emptyVao = 0, glowVao = 0, puffVao = 0, ribbonVao = 0;
  size_t instanceCapacity = 0, spriteCapacity = 0, puffCapacity = 0, ribbonCapacity = 0;
  std::string lastError;
  OffscreenTarget scene;  // the 3D scene below full scale, made when first needed
  int sceneSamples = 0;
  int sceneMadeWith = -1;  // the samples asked for when the scene's buffer was made
  int preparedFor = -1;    // what the warm-up drew into: 0 the target, 1 + samples the scene's buffer
  int prepared = 0;        // how many of its steps are done
  int scenesSkipped = 0;
};

}  // namespace engine
