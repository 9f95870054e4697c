#pragma once
#include <cstdint>

#include "bot/Sight.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class Character;
class ServicesScreens;

namespace bot {

// The bot's eyes. Each look reads the scene as the screen shows it and changes nothing: the
// runner's pose, heading and speed, the track's modules ahead on the runner's heading with
// their curve markers, obstacles, traps, enemies and pickups.
class BotView {
 public:
  // How far ahead the bot looks, in units of track.
  float horizon = 16.0f;
  // What a shield is worth to the bot: a run that must prove a track fair keeps away from it.
  int shieldWorth = 3;

  void Look(engine::World& world, Sight& out);
  // Whether the HUD shows the speed bar of a bolt's boost.
  static bool SpeedBarShown(engine::World& world);
  // The runner looked at last, or none.
  Character* runner() const { return seen.Get(); }

 private:
  Character* FindRunner(engine::World& world);
  // What the outside services have put over the game, if anything.
  Screen Covering(engine::World& world);
  void LookAtModule(const engine::GameObject& module, Sight& out, float centre, uint32_t objectsMask);
  void Walk(const engine::GameObject& object, Sight& out, float centre, uint32_t objectsMask, bool inEnemy, int depth);
  // The hazard added, or null when the box lies out of sight or the sight is full.
  Hazard* AddBox(Sight& out, const engine::Vec3& min, const engine::Vec3& max, float centre, HazardKind kind);

  engine::Ref<Character> seen;
  // the services' screens over the game, once found
  engine::Ref<ServicesScreens> services;
};

}  // namespace bot
