/*
 * Builds the hidden dressings from Part's plain shapes, all along one path: a builder gets from
 * Cue an inactive child of the owner, already handed to a ColorSafeCue, and hangs its shapes under
 * it. Nothing here switches that child on. Each call adds another child and component, so a second
 * call on the same owner stacks a second dressing.
 */
#include "content/ColorSafeParts.h"

#include <string>

#include "camera/ColorSafeCue.h"
#include "content/ContentParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace content::colorsafe {

namespace {

using engine::Vec3;
using engine::Vec4;

const Vec4 kYellow{1.0f, 0.84f, 0.12f, 1}, kBlack{0.05f, 0.05f, 0.06f, 1};

engine::GameObject& Cue(engine::GameObject& owner) {
  engine::GameObject& cue = owner.world().CreateObject("ColorSafeCue", &owner);
  cue.SetActive(false);
  owner.AddComponent<ColorSafeCue>().cue = cue;
  return cue;
}

// the yellow glows a little, so the bands read in the vault's dark as well as in torchlight
void Band(engine::GameObject& cue, int i, const Vec3& size, const Vec3& at) {
  // Even bands are yellow; with the odd band counts used below, both ends of a row come out
  // yellow.
  const bool light = i % 2 == 0;
  auto& mesh = *Part(cue, "Band" + std::to_string(i), engine::MeshShape::Box, size, at, light ? kYellow : kBlack)
                    .GetComponent<engine::MeshRenderer>();
  if (light) {
    mesh.material().emissionColor = {0.35f, 0.28f, 0.02f, 1};
    mesh.material().EnableKeyword("_EMISSION");
  }
}

}  // namespace

void FlatBands(engine::GameObject& owner, const Vec3& at, engine::Vec2 footprint, float margin) {
  engine::GameObject& cue = Cue(owner);
  constexpr int kBands = 7;
  // across the longer side
  const bool alongX = footprint.x >= footprint.y;
  // The margin counts twice, once per end: a 2 by 1 footprint with margin 0.1 gives length 2.2 and
  // width 1.2, so steps of about 0.31 with the first band centred near -0.94.
  const float length = (alongX ? footprint.x : footprint.y) + 2 * margin;
  const float width = (alongX ? footprint.y : footprint.x) + 2 * margin;
  const float step = length / kBands;
  for (int i = 0; i < kBands; ++i) {
    const float offset = -length / 2 + step * (static_cast<float>(i) + 0.5f);
    const Vec3 size = alongX ? Vec3{step, 0.02f, width} : Vec3{width, 0.02f, step};
    Band(cue, i, size, at + (alongX ? Vec3{offset, 0, 0} : Vec3{0, 0, offset}));
  }
}

// The extra 0.04 puts each band 0.02 outside the box's y and z faces, so the box doesn't hide it.
void WrapBands(engine::GameObject& owner, const Vec3& size) {
  engine::GameObject& cue = Cue(owner);
  constexpr int kBands = 9;
  const float step = size.x / kBands;
  for (int i = 0; i < kBands; ++i)
    Band(cue, i, {step, size.y + 0.04f, size.z + 0.04f}, {-size.x / 2 + step * (static_cast<float>(i) + 0.5f), 0, 0});
}

void ShotSpikes(engine::GameObject& owner, float radius) {
  engine::GameObject& cue = Cue(owner);
  const Vec3 along[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    // Long on the spike's own axis, thin on the other two: radius 0.175 gives 0.56 by 0.06 by
    // 0.06, reaching 0.28 from the centre.
    const Vec3 size = along[i] * (radius * 3.2f) + (Vec3(1) - along[i]) * (radius * 0.35f);
    Part(cue, "Spike" + std::to_string(i), engine::MeshShape::Box, size, Vec3(0), kBlack);
  }
}

void PickupRing(engine::GameObject& owner, float radius) {
  engine::GameObject& cue = Cue(owner);
  // a white disc with a dark middle: a ring, bright against stone, timber, moss, ice and ember
  auto& outer = *Part(cue, "Ring", engine::MeshShape::Cylinder, {radius * 2, 0.02f, radius * 2}, {0, 0.02f, 0},
                      {1, 1, 1, 1})
                     .GetComponent<engine::MeshRenderer>();
  outer.material().emissionColor = {0.45f, 0.45f, 0.45f, 1};
  outer.material().EnableKeyword("_EMISSION");
  // Shares the disc's centre but is 0.01 thicker, so its dark face stands 0.005 proud of the white
  // one.
  Part(cue, "RingHole", engine::MeshShape::Cylinder, {radius * 1.4f, 0.03f, radius * 1.4f}, {0, 0.02f, 0}, kBlack);
}

}  // namespace content::colorsafe
