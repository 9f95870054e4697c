#pragma once
#include <string>

#include "engine/core/Math.h"
#include "track/CreatePlatforms.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The track's designer data, built by AddTrackContent in this order: the break effects and the
// trap templates, the module templates, the dungeon, then the pools and the generator.
namespace content {

// Physics layers of the track: floors and curve markers, and obstacles and traps. The runner's
// masks take these bits.
inline constexpr int kLayerGround = 8;
inline constexpr int kLayerObjects = 9;

// A straight module is this long along its heading; one is laid per this many units run, so
// the modules are built to the generator's own length.
inline constexpr float kModuleLength = CreatePlatforms::kModuleLength;
inline constexpr float kLaneWidth = 1.5f;
// Where a gate's module lays its blades: near the way in, well before the row behind the gate.
inline constexpr float kGateBladesRow = 1.2f;

void AddTrackEffects(engine::World& world);   // "Break_Rock", "Break_Wood", the trap templates
void AddTrackModules(engine::World& world);   // "m_T_*" for types 1 to 5, "ladder_1", "ladder_2"
void AddDungeon(engine::World& world);        // "Dungeon"

// Shared builders of the track's pieces.
engine::GameObject& Piece(engine::GameObject& parent, const std::string& name, const engine::Vec3& at);
engine::GameObject& BoxPiece(engine::GameObject& parent, const std::string& name, const engine::Vec3& at,
                             const engine::Vec3& size, const engine::Vec4& color);
// A solid box: walked on (ground) or run into (objects).
void Solid(engine::GameObject& object, const engine::Vec3& size, int layer);
// A trigger box that reports the runner entering and leaving; with ownBody its contacts are
// its own and not the module's.
void TriggerVolume(engine::GameObject& object, const engine::Vec3& size, const engine::Vec3& offset,
                   bool ownBody = false);
// The module root's rigid body: kinematic until the module falls.
void FallingBody(engine::GameObject& root);
// The vault around a straight, far out in the haze: pillars rising from the dark on both sides,
// a rib of the vault over the way with chains, a lantern on some, grit falling from others.
// Nothing of it is solid, and it stands well clear of the track and the camera's path.
void Scenery(engine::GameObject& root, int variant);

}  // namespace content
