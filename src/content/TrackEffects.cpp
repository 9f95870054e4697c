#include "content/ColorSafeParts.h"
#include "content/ContentParts.h"
#include "content/ContentParts.h"
#include "content/TrackParts.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "track/Trap.h"

namespace content {

namespace {

using engine::GameObject;

// A one-shot burst that hands itself back to the effect pool when it has played.
void BreakEffect(engine::World& world, const char* key, engine::Vec4 color) {
  world.templates().Add({key, key, [color](GameObject& root) {
                           AddBurst(root, {color, 0.8f, 60, 0.25f, 0, 0, engine::ParticleSystem::StopAction::Deactivate});
                         }});
}

// Ground spikes across one lane: low enough to jump, deadly to step on. `across` lays them for a
// runner heading along +X instead of +Z.
void SpikeTrap(engine::World& world, const char* name, float x, float z, bool across = false) {
  world.templates().Add({name, "Armadilha", [x, z, across](GameObject& root) {
                           const engine::Vec3 size = across ? engine::Vec3{0.8f, 0.2f, 1.2f} : engine::Vec3{1.2f, 0.2f, 0.8f};
                           GameObject& spikes = BoxPiece(root, "Spikes", {x, 0.1f, z}, size, {0.55f, 0.5f, 0.5f, 1});
                           // danger glows hot red at its edges and through its halo
                           auto& look = spikes.GetComponent<engine::MeshRenderer>()->material();
                           look.surface = engine::Surface::Metal;
                           look.emissionColor = {0.5f, 0.06f, 0.04f, 1};
                           look.EnableKeyword("_EMISSION");
                           look.halo = 1.6f;
                           for (int i = 0; i < 4; ++i)
                             Part(spikes, "Spike", engine::MeshShape::Box, {0.12f, 0.35f, 0.12f},
                                  across ? engine::Vec3{0, 0.2f, -0.45f + 0.3f * static_cast<float>(i)}
                                         : engine::Vec3{-0.45f + 0.3f * static_cast<float>(i), 0.2f, 0},
                                  {1.0f, 0.23f, 0.19f, 1})
                                 .GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Metal;
                           spikes.tag = "Armadilha";
                           // the plate the spikes stand on wears the bands
                           colorsafe::FlatBands(spikes, {0, size.y / 2 + 0.005f, 0}, {size.x, size.z}, 0);
                           Solid(spikes, size, kLayerObjects);
                           spikes.AddComponent<Trap>();
                           TriggerVolume(spikes, {size.x, 0.6f, size.z}, {0, 0.2f, 0}, true);
                         }});
}

// The coin row a module shows when its roll gives coins: five coins along the middle lane.
void CoinRow(engine::World& world) {
  world.templates().Add({"CoinRow", "Untagged", [](GameObject& root) {
                           const engine::Template* coin = root.world().templates().Find("Coin");
                           for (int i = 0; i < 5; ++i) {
                             GameObject& slot = Piece(root, "CoinSlot", {0, 0.8f, 0.45f + 0.9f * static_cast<float>(i)});
                             if (coin) root.world().Instantiate(*coin, &slot).transform().SetLocalPosition(engine::Vec3{0});
                           }
                         }});
}

}  // namespace

void AddTrackEffects(engine::World& world) {
  BreakEffect(world, "Break_Rock", {0.55f, 0.5f, 0.45f, 1});
  BreakEffect(world, "Break_Wood", {0.5f, 0.33f, 0.15f, 1});
  SpikeTrap(world, "TrapSpikes", 0, kModuleLength / 2);
  SpikeTrap(world, "TrapBlades", kLaneWidth, kModuleLength / 2 + 0.6f);
  // The blades reach past the start of a gate's row: a runner in the middle lane who lands from
  // a jump before them cannot step to an open right lane at all. A gate's module lays them
  // early, so there is room to pass them and then step across before the row.
  SpikeTrap(world, "TrapBladesGate", kLaneWidth, kGateBladesRow);
  // Its spikes too, in the left lane: in the middle of the module they lay in the only lane one
  // of its rows leaves open, where a runner who had to jump a hurdle or a blade just before
  // lands and cannot jump again; and the middle lane is where a turn puts a runner, so early
  // spikes cannot stand there either. In the left lane they can be passed beside and the lane
  // taken after them, as the blades on the right.
  SpikeTrap(world, "TrapSpikesGate", -kLaneWidth, kGateBladesRow);
  // Between pillars the middle and the right lane are each, in one set-up, the only way
  // through, and a runner landing from a hurdle just before cannot jump again: the pillars'
  // module lays its spikes in the left lane, which is never the only one open there.
  SpikeTrap(world, "TrapSpikesLeft", -kLaneWidth, kModuleLength / 2);
  // A curve's trap lies in its far outer corner, past where a runner who turns ever goes, even
  // one that lands from a jump a few units into the curve: the right curve is entered along +Z
  // and left along +X, the left one the other way round.
  const float far = kModuleLength - 0.5f, outer = kLaneWidth;
  SpikeTrap(world, "TrapCurveRight", -outer, far);
  SpikeTrap(world, "TrapCurveLeft", far, -outer, true);
  CoinRow(world);
}

}  // namespace content
