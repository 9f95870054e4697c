#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Singleton.h"

namespace engine {
class GameObject;
class Light;
class MeshRenderer;
class ParticleSystem;
class ViewGuard;
}  // namespace engine
class Character;

// How a hit lands on screen, around the game's own timings (which it never changes): a death
// holds the shown view still for a hit-stop of 80 ms, then flashes at the hazard, punches the
// view in on the runner while the rig's shake plays out, and throws debris off the trap or
// obstacle that killed it; a shield taking an obstacle, a bolt striking and a revival each have
// an answer of their own. It only draws and moves the shown view: nothing that runs the game
// reads what it does. A player who asked for reduced motion gets the hit-stop and the debris
// only: no flash, no punch-in, no kick of the view.
//
// The death's tumble belongs to the figure: it may wait out `HitStopLeft()` before moving.
class HitStaging : public Singleton<HitStaging> {
 public:
  engine::Ref<engine::ViewGuard> guard;         // designer-set: the shown view's guard
  engine::Ref<engine::Light> flash;             // designer-set: the flash's light, off until a hit
  engine::Ref<engine::MeshRenderer> flashGlow;  // designer-set: its glowing heart
  engine::Ref<engine::ParticleSystem> debris;   // designer-set: stone thrown off the hazard
  float hitStop = 0.08f;    // designer-set: seconds the view holds still at a death
  float punchShare = 0.25f;  // designer-set: how much of the way to the runner a death brings the view in

  // The runner has just died (called once a life, as it dies).
  void Death(const Character& runner);
  // The shield has let the runner through an obstacle at `at`.
  void ShieldHit(const engine::Vec3& at);
  // A bolt has struck the runner at `at`.
  void Bolt(const engine::Vec3& at);
  // A new copy of the runner stands at its revival point.
  void Revival(const Character& runner);

  // Seconds of a death's hit-stop still to run; 0 outside one.
  float HitStopLeft() const { return stopLeft; }
  // How far in the shown view is punched, as a share of the way to the runner.
  float PunchShare() const;
  // The flash's light now; 0 when none is fading.
  float FlashIntensity() const;

  void Update() override;

 private:
  // reduced motion: no flash, punch-in or kick; the hit-stop and the debris stay
  bool Still() const;
  void Flash(const engine::Vec3& at, const engine::Vec3& colour, float intensity, float seconds);
  void Throw(const engine::Vec3& at, const engine::Vec4& colour);

  float stopLeft = 0;
  // what waits for the hit-stop to end
  bool deathPending = false;
  engine::Vec3 deathAt{0}, debrisAt{0}, punchAt{0};
  bool debrisPending = false;
  engine::Vec4 debrisColour{0.5f, 0.46f, 0.42f, 1};
  // the flash that fades
  float flashLeft = 0, flashSeconds = 0, flashPeak = 0;
  engine::Vec3 flashColour{1};
};
