#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GameObject;
class World;

// What a mask pixel says was drawn there.
enum class MaskKind : uint8_t { Other, Runner, Hazard, Pickup, Track };

// Draws the world's opaque shapes as its camera sees them, each in the flat colour of its
// kind, for tools that measure the picture by what it shows: runner red, hazards yellow,
// pickups green, track and walls blue, anything else black. Who is what is the caller's to
// say, object by object, from its parent's kind. Faded and blended shapes (shadows, bubbles,
// pieces the camera sees past) are left out, as are particles and halos. Needs a current
// context; draws into whatever framebuffer is bound, best one without multisampling, so that
// edges keep the exact colours.
class MaskPass {
 public:
  using Classify = MaskKind (*)(const GameObject& object, MaskKind parent);

  MaskPass() = default;
  ~MaskPass();
  MaskPass(const MaskPass&) = delete;
  MaskPass& operator=(const MaskPass&) = delete;

  bool Init(std::string& error);
  void Draw(const World& world, int width, int height, Classify classify);

  static Vec3 Colour(MaskKind kind);

 private:
  void Walk(const GameObject& object, MaskKind parent, Classify classify, const CameraView& view);

  struct Mesh {
    unsigned vao = 0, vertices = 0, indices = 0;
    int indexCount = 0;
  };
  GlProgram program;
  int viewProjection = -1;
  std::array<Mesh, 5> meshes{};
  unsigned instanceBuffer = 0;
  size_t instanceCapacity = 0;
  std::array<std::vector<InstanceData>, 5> byShape;
};

}  // namespace engine
