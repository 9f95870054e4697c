/*
 * Turns the named steps of an opening sequence into calls on the game, camera, sound and track
 * singletons. It records no progress of its own, so the order rests with the caller. The runner
 * found in Awake is started by RunPlayer, half a second after StartGame, while DestroyBoss sets
 * the playing state.
 */
#include "enemies/CharacterBoss.h"

#include "audio/AudioManager.h"
#include "camera/CamManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "runner/Character.h"
#include "track/CreatePlatforms.h"

namespace {
void Sound(const char* name) {
  if (AudioManager* audio = AudioManager::main.Get()) audio->Shot(name);
}
}  // namespace

// The steps are reached by these names, so each string must match its caller's; RunPlayer is
// listed for the Invoke in StartGame.
CharacterBoss::CharacterBoss() {
  RegisterMethod("Spawn", [this] { Spawn(); });
  RegisterMethod("StartSom", [this] { StartSom(); });
  RegisterMethod("AttackStart", [this] { AttackStart(); });
  RegisterMethod("StartGame", [this] { StartGame(); });
  RegisterMethod("RunPlayer", [this] { RunPlayer(); });
  RegisterMethod("DestroyBoss", [this] { DestroyBoss(); });
}

void CharacterBoss::Awake() {
  engine::GameObject* runner = world().FindWithTag("Player");
  player = runner ? runner->GetComponent<Character>() : nullptr;
}

void CharacterBoss::Spawn() {
  GameManager::Instance().PlayerScare();
  Sound("swosh");
}

void CharacterBoss::StartSom() { Sound("startBreak"); }

void CharacterBoss::AttackStart() {
  CamManager::Instance().CameraShakeBoss(7, 0.4f);
  Sound("break");
  Sound("stingSmash");
  GameManager::Instance().DungeonDestroy();
}

void CharacterBoss::StartGame() {
  CamManager::Instance().CameraFollow();
  Invoke("RunPlayer", 0.5f);
}

void CharacterBoss::RunPlayer() {
  // Empty when Awake found no tagged object or no Character on it; the step is then skipped.
  if (Character* runner = player.Get()) runner->InitializeGame();
}

void CharacterBoss::DestroyBoss() {
  GameManager::Instance().GameState(State::playing);
  // the same two steps as the generator's own start: base heading, then one generation routine
  CreatePlatforms::Instance().StarPlatforms();
  world().Destroy(gameObject(), 1.0f);
}
