/*
 * Registers the calls through which a script reaches the runner and the camera, each a text name
 * bound to a method or a small lambda.
 */
#include "camera/CamManager.h"
#include "engine/core/World.h"
#include "hosts/headless/ScriptCall.h"
#include "hosts/headless/ScriptSections.h"
#include "runner/Character.h"

namespace hosts {

void AddRunnerCalls(ScriptCalls& calls) {
  // the runner a script talks to is the active avatar's
  AddCall(calls, "Character.InitializeGame", &Character::InitializeGame);
  AddCall(calls, "Character.AnimScare", &Character::AnimScare);
  AddCall(calls, "Character.HitAttack", &Character::HitAttack);
  // AddSpeed only gives back a routine; the lambda hands it to the same character's StartRoutine,
  // a step that binding the method directly would leave out.
  AddCall(calls, "Character.AddSpeed", [](Character& c, float speed) { c.StartRoutine(c.AddSpeed(speed)); });
  AddCall(calls, "Character.IsCollision", [](Character& c, bool value) { c.IsCollision(value); });
  AddCall(calls, "CamManager.CameraShakePlayer", &CamManager::CameraShakePlayer);
  AddCall(calls, "CamManager.CameraShakeBoss", &CamManager::CameraShakeBoss);
  AddCall(calls, "CamManager.CameraFollow", &CamManager::CameraFollow);
  AddCall(calls, "CamManager.CameraStart", &CamManager::CameraStart);
  AddCall(calls, "CamManager.Blending", &CamManager::Blending);
}

}  // namespace hosts
