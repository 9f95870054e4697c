#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Character;

// The boss of the opening scene. Its sequence (a timeline on the template) calls, in order:
// Spawn (the runner is frightened), StartSom, AttackStart (the smash: shake and collapse),
// StartGame (the follow view; the runner sets off half a second later) and DestroyBoss (the
// run is on, the track grows, and the boss goes).
class CharacterBoss : public engine::Component {
 public:
  CharacterBoss();

  engine::Ref<Character> player;

  void Spawn();
  void StartSom();
  void AttackStart();
  void StartGame();
  void DestroyBoss();

  void Awake() override;

 private:
  void RunPlayer();
};
