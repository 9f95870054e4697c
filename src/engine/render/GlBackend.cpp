/*
 * Turns a RenderFrame into GL draw calls. Init builds the programs, one vertex array per shape and
 * the shared buffers, and must succeed before anything is drawn. Draw picks the framebuffer, lets
 * Prepare do what is left of the warm-up, then DrawScene refills the uniform and instance buffers
 * and runs the passes from opaque to additive. SkipScene stands in for Draw while the scene is
 * hidden and spends the time on warm-up steps. DrawUi comes after either of them, on the full-size
 * target they leave bound. The GL state set by one pass carries into the next, so the order of the
 * state helpers matters.
 */
#include "engine/render/GlBackend.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdio>

#include "engine/render/RenderFrame.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// The frame's uniform block, laid out as std140 lays out vec4s and a mat4.
struct FrameUniforms {
  // Every member is a vec4 or an array of them, so std140 adds no padding and the struct can be
  // copied into the buffer as it is. A lone float or Vec3 here would break that match.
  float viewProjection[16];
  // The position in xyz, and the frame's time in w.
  float camera[4];
  float cameraRight[4];
  float cameraUp[4];
  float fogColor[4];
  // Fog start and end, then the width and height in pixels of the scene as drawn, which may be
  // smaller than the window.
  float fogRange[4];
  float keyDir[4];
  float keyColor[4];
  float skyColor[4];
  float groundColor[4];
  float rimColor[4];
  // Each light's range travels in w. Both light arrays hold four entries, so
  // RenderFrame::kMaxLights must not exceed 4.
  float lightPosition[4][4];
  float lightColor[4][4];
};

void Set(float* out, const Vec3& v, float w) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = w;
}

// Approximates sRGB decoding with a plain power: 0.5 becomes about 0.218. Negative channels are
// raised to 0 first, since a negative base with a fractional exponent has no real result.
Vec3 Linear(const Vec3& srgb) { return glm::pow(glm::max(srgb, Vec3(0)), Vec3(2.2f)); }

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Points the per-instance attributes 2 to 7 at the instance buffer from the given instance on.
void PointInstances(unsigned buffer, size_t first) {
  // The pointers are stored in the vertex array bound at the time, so the caller binds the mesh's
  // own first. ES 3.0 has no base-instance draw, so a batch that starts further in moves the
  // pointers instead: for first = 10, attribute 4 starts at 10 * sizeof(InstanceData) + 32.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const size_t base = first * sizeof(InstanceData);
  for (int i = 0; i < 6; ++i)
    glVertexAttribPointer(static_cast<GLuint>(2 + i), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + static_cast<size_t>(i) * 16));
}

void SpriteAttributes(unsigned corners, unsigned sprites) {
  glBindBuffer(GL_ARRAY_BUFFER, corners);
  glEnableVertexAttribArray(0);
  // Two floats a corner, hence the stride of 8. The corners have no divisor and advance per
  // vertex, while the three sprite vectors below advance once per sprite.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, sprites);
  for (int i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(1 + i));
    glVertexAttribPointer(static_cast<GLuint>(1 + i), 4, GL_FLOAT, GL_FALSE, sizeof(SpriteData),
                          Offset(static_cast<size_t>(i) * 16));
    glVertexAttribDivisor(static_cast<GLuint>(1 + i), 1);
  }
}

// The states the scene's passes draw in. Software GL makes a shading's machine code anew for
// each state it is drawn in, so the warm-up (Prepare) draws in these very states.
void OpaqueState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the shapes wind outward in a left-handed world
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// what light passes through, over the opaque frame, leaving the depth as it is
void BlendedShapesState() {
  // Only the differences from OpaqueState are set: depth test, depth function, culled side and
  // winding are taken over from it, so it has to run first.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The alpha factors GL_ZERO, GL_ONE keep the target's own alpha, whatever is blended over it.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the faces towards the viewer in depth, so a blended shape lying flat on
  // an opaque one passes the depth test instead of flickering against it.
  glPolygonOffset(-1.0f, -2.0f);
  glEnable(GL_CULL_FACE);
}

// camera-facing sprites and ribbons: both sides, no offset; the additive ones add light
void SpriteState(bool additive) {
  glDepthMask(GL_FALSE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  if (additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

}  // namespace

// GL names are released here, so the context must still be current when the backend is destroyed.
// Zero marks a name never made, as after an Init that stopped early.
GlBackend::~GlBackend() {
  for (Mesh& m : meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
  }
  const unsigned buffers[] = {frameBuffer, instanceBuffer, spriteBuffer, puffBuffer, ribbonBuffer, cornerBuffer};
  for (unsigned b : buffers)
    if (b) glDeleteBuffers(1, &b);
  const unsigned vaos[] = {emptyVao, glowVao, puffVao, ribbonVao};
  for (unsigned v : vaos)
    if (v) glDeleteVertexArrays(1, &v);
}

bool GlBackend::Init(std::string& error) {
  // Glow and puff share their sources; the ADDITIVE define alone tells them apart. The || chain
  // stops at the first failure, so error holds that program's message.
  if (!background.Build(shaders::kBackgroundVert, shaders::kBackgroundFrag, "", true, error) ||
      !glow.Build(shaders::kSpriteVert, shaders::kSpriteFrag, "#define ADDITIVE 1\n", true, error) ||
      !puff.Build(shaders::kSpriteVert, shaders::kSpriteFrag, "", true, error) ||
      !ribbon.Build(shaders::kRibbonVert, shaders::kRibbonFrag, "", true, error)) {
    if (!lastError.empty()) error = lastError;
    error = "the renderer's shaders: " + error;
    return false;
  }
  // every surface's program up front: a steady frame never stops to compile one
  for (int i = 0; i < kSurfaceCount; ++i)
    if (!Lit(static_cast<Surface>(i))) {
      error = "the renderer's shaders: " + lastError;
      return false;
    }
  if (!ui.Init(error)) return false;

  unsigned buffers[6];
  glGenBuffers(6, buffers);
  frameBuffer = buffers[0];
  instanceBuffer = buffers[1];
  spriteBuffer = buffers[2];
  puffBuffer = buffers[3];
  ribbonBuffer = buffers[4];
  cornerBuffer = buffers[5];
  glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
  // Reserves the block's full size without contents; DrawScene later overwrites it in place.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);

  const ShapeMeshes& shapes = ShapeMeshes::Shared();
  for (int s = 0; s < ShapeMeshes::kCount; ++s) {
    const ShapeMesh& shape = shapes.Get(static_cast<MeshShape>(s));
    Mesh& m = meshes[static_cast<size_t>(s)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(MeshVertex)), shape.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, nx)));
    // The element buffer binding belongs to the bound vertex array, so it must be made while m.vao
    // is bound. That is why the draws need only bind the vertex array to find their indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.indices.size() * sizeof(uint16_t)),
                 shape.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(shape.indices.size());
    // Enabling and divisors are set once and stay in the vertex array. Only the pointers change
    // from batch to batch, through PointInstances.
    for (int i = 0; i < 6; ++i) {
      glEnableVertexAttribArray(static_cast<GLuint>(2 + i));
      glVertexAttribDivisor(static_cast<GLuint>(2 + i), 1);
    }
    PointInstances(instanceBuffer, 0);
  }

  // a sprite is two triangles about its centre
  const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  // Holds no attributes: the background's three vertices are drawn without any vertex buffer.
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &glowVao);
  glGenVertexArrays(1, &puffVao);
  glGenVertexArrays(1, &ribbonVao);
  glBindVertexArray(glowVao);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  SpriteAttributes(cornerBuffer, spriteBuffer);
  glBindVertexArray(puffVao);
  SpriteAttributes(cornerBuffer, puffBuffer);
  glBindVertexArray(ribbonVao);
  glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), Offset(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), Offset(offsetof(RibbonVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), Offset(offsetof(RibbonVertex, edge)));
  // Unbinding keeps later buffer and attribute calls from altering the ribbon's vertex array by
  // accident.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

// Builds a surface's program on first request and hands out the cached one afterwards; the backend
// keeps ownership. A surface that failed is marked and gives null from then on without another
// compile, so callers must check.
GlProgram* GlBackend::Lit(Surface surface) {
  auto& slot = lit[static_cast<size_t>(surface)];
  if (!slot && !failed[static_cast<size_t>(surface)]) {
    auto made = std::make_unique<GlProgram>();
    std::string error;
    // The surface's enum value goes into the shader text, so surface 2 is compiled with "#define
    // SURFACE 2". Reordering the enum changes which shading the shader picks.
    const std::string defines = "#define SURFACE " + std::to_string(static_cast<int>(surface)) + "\n";
    if (!made->Build(shaders::kLitVert, shaders::kLitFrag, defines, true, error)) {
      lastError = error;
      failed[static_cast<size_t>(surface)] = true;  // said once; its shapes are left out
      std::fprintf(stderr, "renderer: surface %d: %s\n", static_cast<int>(surface), error.c_str());
      return nullptr;
    }
    slot = std::move(made);
  }
  return slot.get();
}

// Refills a buffer from its start and leaves it bound to GL_ARRAY_BUFFER. The capacity passed in
// must be the one kept for that same buffer.
void GlBackend::Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    // Grows by half again plus 4096 bytes, so slowly rising counts do not reallocate each frame:
    // 1000 bytes reserve 5596. The old contents are dropped, which is fine as the whole range in
    // use is written next.
    capacity = bytes + bytes / 2 + 4096;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlBackend::DrawBatches(const RenderFrame& frame, RenderPass pass) {
  for (const Batch& b : frame.batches) {
    // Batches of the other pass are skipped, and the frame's own order is kept among the rest,
    // which blended shapes depend on for their look.
    if (b.pass != pass || b.count == 0) continue;
    GlProgram* program = Lit(b.surface);
    if (!program) continue;
    const Mesh& m = meshes[static_cast<size_t>(b.shape)];
    glUseProgram(program->id());
    glBindVertexArray(m.vao);
    PointInstances(instanceBuffer, b.first);
    // The null is offset 0 into the index buffer held by m.vao. Indices are uint16_t, which must
    // agree with GL_UNSIGNED_SHORT.
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.count));
  }
}

bool GlBackend::BindSceneTarget(int fullWidth, int fullHeight, int& width, int& height, int& target) {
  width = Scaled(fullWidth, renderScale);
  height = Scaled(fullHeight, renderScale);
  GLint bound = 0;
  // The target is whatever the caller has bound, not necessarily framebuffer 0, so it is asked for
  // before the scene's buffer replaces it.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  target = bound;
  if (width == fullWidth && height == fullHeight && sceneSamples == 0) return false;
  // below full scale the scene goes into a buffer of its own, then stretches over the target,
  // which the UI then draws on at its full size
  if (scene.width() != width || scene.height() != height || sceneMadeWith != sceneSamples) {
    // Remembers the samples asked for, not those obtained. If 4 fail and the buffer is made with
    // 0, comparing with the obtained count would rebuild it every frame.
    sceneMadeWith = sceneSamples;
    std::string error;
    if (!scene.Create(width, height, sceneSamples, error) && (sceneSamples == 0 || !scene.Create(width, height, 0, error))) {
      if (lastError != error) std::fprintf(stderr, "renderer: %s; the scene is drawn at full size\n", error.c_str());
      lastError = error;
      // Gives up on a separate buffer by asking for full scale and no samples from now on, then
      // rebinds the target so this frame still has somewhere to go.
      renderScale = 1;
      sceneSamples = 0;
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
      width = fullWidth;
      height = fullHeight;
      return false;
    }
  }
  scene.Bind();
  return true;
}

void GlBackend::Draw(const RenderFrame& frame) {
  lastStats = RenderStats::Of(frame);
  int width = 0, height = 0, target = 0;
  const bool own = BindSceneTarget(frame.width, frame.height, width, height, target);
  // Runs with the scene's framebuffer already bound, because the warm-up counts per kind of
  // target. It also overwrites the start of the instance buffers, so it has to come before
  // DrawScene uploads the real data.
  Prepare(own, width, height, kPrepareAll);
  DrawScene(frame, width, height);
  if (own) {
    scene.BlitTo(static_cast<unsigned>(target), frame.width, frame.height);
    glViewport(0, 0, frame.width, frame.height);
  }
}

void GlBackend::Prepare(bool own, int width, int height, int steps) {
  // the scene's buffer, or the target's own: each has its machine code
  const int drawnInto = own ? 1 + scene.samples() : 0;
  if (preparedFor != drawnInto) {
    preparedFor = drawnInto;
    prepared = 0;
  }
  if (prepared >= kPrepareAll) return;
  // one shape of no size, and sprites and a ribbon of none: every triangle a point, so the
  // draws below leave no pixel, yet each makes what its state needs
  const InstanceData none{};
  const SpriteData noSprite{};
  const RibbonVertex noRibbon[3] = {};
  Upload(instanceBuffer, instanceCapacity, &none, sizeof none);
  Upload(spriteBuffer, spriteCapacity, &noSprite, sizeof noSprite);
  Upload(puffBuffer, puffCapacity, &noSprite, sizeof noSprite);
  Upload(ribbonBuffer, ribbonCapacity, noRibbon, sizeof noRibbon);
  // The programs read the frame's uniform block, so a buffer must be bound behind it even for
  // draws that leave no pixel.
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer);
  glViewport(0, 0, width, height);
  auto shapes = [&](GlProgram* program) {
    if (!program) return;
    glUseProgram(program->id());
    for (const Mesh& m : meshes) {
      glBindVertexArray(m.vao);
      PointInstances(instanceBuffer, 0);
      glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    }
  };
  // Progress is kept in prepared, so a call with few steps resumes where the last one stopped.
  // Steps 0 to kSurfaceCount - 1 each take one surface in both shape states; the final one takes
  // puffs, ribbons and glows. A surface without a program still counts as done.
  for (; steps > 0 && prepared < kPrepareAll; --steps, ++prepared) {
    if (prepared < kSurfaceCount) {
      GlProgram* program = Lit(static_cast<Surface>(prepared));
      OpaqueState();
      shapes(program);
      BlendedShapesState();
      shapes(program);
      continue;
    }
    SpriteState(false);
    glUseProgram(puff.id());
    glBindVertexArray(puffVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, 1);
    SpriteState(true);
    glUseProgram(ribbon.id());
    glBindVertexArray(ribbonVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(glow.id());
    glBindVertexArray(glowVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, 1);
  }
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlBackend::DrawScene(const RenderFrame& frame, int width, int height) {
  FrameUniforms u{};
  const Mat4& vp = frame.camera.viewProjection;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) u.viewProjection[c * 4 + r] = vp[c][r];
  Set(u.camera, frame.camera.position, frame.time);
  Set(u.cameraRight, frame.camera.right(), 0.55f);
  Set(u.cameraUp, frame.camera.up(), 0);
  const Vec3 fog = Linear(frame.fogColor);
  Set(u.fogColor, fog, 1);
  u.fogRange[0] = frame.fogStart;
  u.fogRange[1] = frame.fogEnd;
  u.fogRange[2] = static_cast<float>(width);
  u.fogRange[3] = static_cast<float>(height);
  // a dim, cool key from above and behind the view, a hemisphere cool above and warm below
  const Vec3 key = glm::normalize(frame.camera.up() * 1.0f - frame.camera.forward() * 0.55f + frame.camera.right() * 0.3f);
  Set(u.keyDir, key, 0);
  Set(u.keyColor, Vec3(0.30f, 0.34f, 0.50f), 0);
  Set(u.skyColor, Vec3(0.07f, 0.075f, 0.15f) + fog * 0.6f, 0);
  Set(u.groundColor, Vec3(0.10f, 0.06f, 0.035f), 0);
  Set(u.rimColor, Vec3(0.10f, 0.09f, 0.20f) + fog * 0.5f, 0);
  for (int i = 0; i < RenderFrame::kMaxLights; ++i) {
    if (i < frame.lightCount) {
      Set(u.lightPosition[i], frame.lights[i].position, frame.lights[i].range);
      Set(u.lightColor[i], frame.lights[i].color, 1);
    } else {
      // Slots past lightCount are filled as well: black, far below the world, and with a range of
      // 1 rather than 0.
      Set(u.lightPosition[i], Vec3(0, -1000, 0), 1);
      Set(u.lightColor[i], Vec3(0), 0);
    }
  }
  glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &u);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer);

  Upload(instanceBuffer, instanceCapacity, frame.instances.data(), frame.instances.size() * sizeof(InstanceData));
  Upload(spriteBuffer, spriteCapacity, frame.glows.data(), frame.glows.size() * sizeof(SpriteData));
  Upload(puffBuffer, puffCapacity, frame.puffs.data(), frame.puffs.size() * sizeof(SpriteData));
  Upload(ribbonBuffer, ribbonCapacity, frame.ribbons.data(), frame.ribbons.size() * sizeof(RibbonVertex));

  glViewport(0, 0, width, height);
  // Clears obey both the scissor box and the depth mask, so these are reset before the depth is
  // cleared. Colour is not cleared, as the background pass fills what the opaque shapes leave
  // open.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);

  // opaque shapes, then the background only where nothing stands
  OpaqueState();
  DrawBatches(frame, RenderPass::Opaque);
  glDisable(GL_CULL_FACE);  // the screen's triangle winds the other way
  glUseProgram(background.id());
  glBindVertexArray(emptyVao);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  // Also turns culling back on after the background.
  BlendedShapesState();
  DrawBatches(frame, RenderPass::Blend);
  if (!frame.puffs.empty()) {
    SpriteState(false);
    glUseProgram(puff.id());
    glBindVertexArray(puffVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.puffs.size()));
  }
  // Additive light comes last, over the blended shapes and puffs. Sums do not depend on order, so
  // ribbons and glows need no sorting among themselves.
  SpriteState(true);
  if (!frame.ribbons.empty()) {
    glUseProgram(ribbon.id());
    glBindVertexArray(ribbonVao);
    // The ribbons are a plain list of vertices, three to a triangle, so the count is the vertex
    // count.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.ribbons.size()));
  }
  if (!frame.glows.empty()) {
    glUseProgram(glow.id());
    glBindVertexArray(glowVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.glows.size()));
  }
  glDisable(GL_BLEND);
  // Depth writes are left on, since a later depth clear would otherwise have no effect.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlBackend::SkipScene(int width, int height) {
  lastStats = {};
  // while the UI hides the scene (the loading screen), a little of the warm-up each frame,
  // from the second on, so the start's first frame waits for none of it
  if (++scenesSkipped > 1) {
    int w = 0, h = 0, target = 0;
    const bool own = BindSceneTarget(width, height, w, h, target);
    // Two steps a frame; once the steps are done Prepare returns at once.
    Prepare(own, w, h, 2);
    // Nothing was drawn worth copying, so there is no blit; the target and its full viewport are
    // simply restored for the UI.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  }
  glViewport(0, 0, width, height);
}

void GlBackend::DrawUi(const UiDrawList& list) { ui.Draw(list, lastStats.drawCalls, lastStats.triangles); }

}  // namespace engine
