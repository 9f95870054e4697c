/*
 * Draws the world's solid shapes in flat colours, one per MaskKind, as seen from the object tagged
 * MainCamera. Draw walks the active objects, and Walk sorts the visible shapes into one instance
 * list per mesh shape. These lists then go back to back into a single buffer and are drawn with
 * one instanced call each. Init must have succeeded before the first Draw.
 */
#include "engine/render/Fog.h"
#include "engine/render/MaskPass.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShapeMeshes.h"

namespace engine {

namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

Vec3 MaskPass::Colour(MaskKind kind) {
  switch (kind) {
    case MaskKind::Runner: return {1, 0, 0};
    case MaskKind::Hazard: return {1, 1, 0};
    case MaskKind::Pickup: return {0, 1, 0};
    case MaskKind::Track: return {0, 0, 1};
    case MaskKind::Other: break;
  }
  // The same black as the cleared background. Such shapes are still drawn, so they hide coloured
  // ones behind them through the depth test.
  return {0, 0, 0};
}

MaskPass::~MaskPass() {
  for (Mesh& m : meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
  }
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
}

bool MaskPass::Init(std::string& error) {
  if (!program.Build(shaders::kMaskVert, shaders::kMaskFrag, "", false, error)) {
    error = "the mask's shaders: " + error;
    return false;
  }
  viewProjection = program.Uniform("u_maskViewProjection");
  glGenBuffers(1, &instanceBuffer);
  const ShapeMeshes& shapes = ShapeMeshes::Shared();
  for (size_t s = 0; s < meshes.size(); ++s) {
    const ShapeMesh& shape = shapes.Get(static_cast<MeshShape>(s));
    Mesh& m = meshes[s];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(MeshVertex)),
                 shape.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, px)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.indices.size() * sizeof(uint16_t)),
                 shape.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(shape.indices.size());
    // Five vectors of InstanceData are read here, as attributes 2 to 6; GlBackend also uses a
    // sixth. Attribute 1, the normal, is left off.
    for (int i = 2; i <= 6; ++i) {
      glEnableVertexAttribArray(static_cast<GLuint>(i));
      glVertexAttribDivisor(static_cast<GLuint>(i), 1);
    }
  }
  glBindVertexArray(0);
  return true;
}

// Goes depth first and hands each object's kind to its children, so classify can let a child
// inherit it. An inactive or destroyed child drops out with everything beneath it.
void MaskPass::Walk(const GameObject& object, MaskKind parent, Classify classify, const CameraView& view) {
  const MaskKind kind = classify(object, parent);
  // A Fog object's own mesh is left out, but its children are still visited.
  if (!object.GetComponent<Fog>())
    if (const MeshRenderer* mesh = object.GetComponent<MeshRenderer>(); mesh && mesh->enabled()) {
      // Only the first material decides, and the list must not be empty, as front() on an empty
      // vector is undefined.
      const Material& mat = mesh->materials.front();
      const bool blended = mat.color.a < 0.999f || mat.surface == Surface::Shadow || mat.surface == Surface::Bubble;
      const Mat4& world = object.transform().localToWorld();
      Mat4 m = world;
      // Moves the origin to the mesh's offset in world space while the axes stay as they are; the
      // size travels separately in d.size.
      m[3] = world * Vec4(mesh->offset, 1);
      const Vec3 scale{glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))};
      // Half the diagonal of the scaled box plus a small margin. A unit cube scaled by 2 gives 0.5
      // * sqrt(12) + 0.05, about 1.78, which encloses the box however it is turned.
      const float radius = 0.5f * glm::length(mesh->size * scale) + 0.05f;
      if (!blended && view.SphereVisible(Vec3(m[3]), radius)) {
        InstanceData d{};
        // glm stores columns, so m[i][0] over i gathers the first row, with the translation as its
        // fourth value. The constant bottom row is not sent.
        for (int i = 0; i < 4; ++i) {
          d.row0[i] = m[i][0];
          d.row1[i] = m[i][1];
          d.row2[i] = m[i][2];
        }
        d.size[0] = mesh->size.x;
        d.size[1] = mesh->size.y;
        d.size[2] = mesh->size.z;
        const Vec3 c = Colour(kind);
        d.color[0] = c.r;
        d.color[1] = c.g;
        d.color[2] = c.b;
        d.color[3] = 1;
        byShape[static_cast<size_t>(mesh->shape)].push_back(d);
      }
    }
  for (size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.GetChild(i);
    if (child.activeSelf() && !child.destroyed()) Walk(child, kind, classify, view);
  }
}

void MaskPass::Draw(const World& world, int width, int height, Classify classify) {
  // Clearing keeps each list's memory, so a steady scene stops allocating after a few frames.
  for (auto& list : byShape) list.clear();
  const GameObject* eye = world.FindWithTag("MainCamera");
  if (!eye) return;
  const Camera* lens = eye->GetComponent<Camera>();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const CameraView view = CameraView::Make(eye->transform().position(), eye->transform().rotation(),
                                           lens ? lens->fieldOfView : 60.0f, aspect, lens ? lens->nearClip : 0.1f,
                                           lens ? lens->farClip : 120.0f);
  for (const auto& root : world.Roots())
    if (root->activeSelf() && !root->destroyed()) Walk(*root, MaskKind::Other, classify, view);

  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program.id());
  // Sets the uniform of the program in use, so glUseProgram has to come first.
  glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
  size_t total = 0;
  for (const auto& list : byShape) total += list.size();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // The capacity counts instances, not bytes. Needing 30 reserves 60, and this happens before the
  // uploads because it discards the old contents.
  if (total > instanceCapacity) {
    instanceCapacity = total * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  size_t first = 0;
  for (size_t s = 0; s < byShape.size(); ++s) {
    const auto& list = byShape[s];
    if (list.empty()) continue;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(InstanceData)),
                    static_cast<GLsizeiptr>(list.size() * sizeof(InstanceData)), list.data());
    glBindVertexArray(meshes[s].vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Aims the attributes at this shape's stretch of the buffer. With 10 instances placed before
    // it, attribute 3 starts at 10 * sizeof(InstanceData) + 16.
    for (int i = 0; i < 5; ++i)
      glVertexAttribPointer(static_cast<GLuint>(2 + i), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            Offset(first * sizeof(InstanceData) + static_cast<size_t>(i) * 16));
    glDrawElementsInstanced(GL_TRIANGLES, meshes[s].indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(list.size()));
    // Must advance by the same count as was uploaded, or the next shape would overwrite or misread
    // these instances.
    first += list.size();
  }
  glBindVertexArray(0);
}

}  // namespace engine
