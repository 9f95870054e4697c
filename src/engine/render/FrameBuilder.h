#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class GameObject;
class World;
class ParticleSystem;
class TrailRenderer;
class Light;

// Reads a world's scene into a RenderFrame: the camera the rig puts out, the fog layer's
// colour, the nearest lights, every active shape grouped by mesh and shading, the particles,
// halos and trails. It keeps its scratch buffers, so a steady frame allocates nothing.
class FrameBuilder {
 public:
  FrameBuilder();

  void Build(World& world, int width, int height, RenderFrame& out);

 private:
  struct Record {
    uint32_t key;
    uint32_t order;
    Vec3 centre;  // a sphere about the whole shape, for the lights that reach it
    float radius;
    float depth;  // how far ahead of the eye its sphere begins
    InstanceData data;
  };
  struct LightCandidate {
    PointLight light;
    float score;
  };

  void Walk(const GameObject& object, const Mat4& parent, RenderFrame& out);
  void AddShape(const GameObject& object, const class MeshRenderer& mesh, const Mat4& world, RenderFrame& out);
  void AddInstance(MeshShape shape, Surface surface, RenderPass pass, const Mat4& m, const Vec3& size, const Vec4& color,
                   const Vec4& emission, float seed, float crack = 0, float radius = -1);
  void AddParticles(const ParticleSystem& system, const Mat4& world, RenderFrame& out);
  void AddTrail(const TrailRenderer& trail, RenderFrame& out);
  void ChooseLights(RenderFrame& out);
  // Which of the frame's lights reach the sphere, packed as InstanceData keeps them.
  int LightCode(const RenderFrame& frame, const Vec3& centre, float radius) const;

  void OrderNearestFirst(RenderFrame& out);

  std::vector<Record> records;
  std::vector<Record> ordered;  // the records again, in the order they are drawn
  std::vector<float> batchNearest;
  std::vector<uint32_t> batchOrder;
  std::vector<Batch> sortedBatches;
  Vec3 viewEye{0}, viewForward{0, 0, 1};
  std::vector<LightCandidate> lightCandidates;
  const GameObject* cameraObject = nullptr;
  float fieldOfView = 60, nearClip = 0.1f, farClip = 120;
  bool fogFound = false;
  uint32_t order = 0;
  float time = 0;
};

}  // namespace engine
