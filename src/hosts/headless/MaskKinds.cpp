/*
 * Sorts an object into its mask kind by its parent's kind, components, tag and name; the first
 * test that matches decides, so their order matters.
 */
#include "hosts/headless/MaskKinds.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "enemies/Bullet.h"
#include "enemies/CharacterBoss.h"
#include "enemies/Enemy.h"
#include "pickups/Pickup.h"
#include "runner/Character.h"
#include "track/Block.h"
#include "track/Dungeon.h"
#include "track/Trap.h"

namespace hosts {

engine::MaskKind MaskKindOf(const engine::GameObject& object, engine::MaskKind parent) {
  using engine::MaskKind;
  // Everything below a runner or pickup keeps that kind, even a Light.
  if (parent == MaskKind::Runner || parent == MaskKind::Pickup) return parent;
  if (object.GetComponent<Character>()) return MaskKind::Runner;
  if (object.GetComponent<Pickup>()) return MaskKind::Pickup;
  if (object.tag == "Obstaculo" || object.tag == "Armadilha" || object.GetComponent<Trap>() ||
      object.GetComponent<Enemy>() || object.GetComponent<CharacterBoss>() || object.GetComponent<Bullet>())
    return MaskKind::Hazard;
  // Stands after the tests above so that a Pickup under a hazard is still a Pickup, while a Block
  // there stays Hazard.
  if (parent == MaskKind::Hazard) return parent;
  if (object.GetComponent<Block>() || object.GetComponent<Dungeon>()) return MaskKind::Track;
  // a torch on a wall is a light, not the wall
  if (object.name == "Torch" || object.GetComponent<engine::Light>()) return MaskKind::Other;
  return parent;
}

}  // namespace hosts
