/*
 * When a collider tagged "Player" enters, plays the lock sound and triggers "open" on lever and
 * door, skipping whichever is absent.
 */
#include "track/WallDoor.h"

#include "audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void WallDoor::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (AudioManager* audio = AudioManager::main.Get()) audio->Shot("LockDoor");
  if (laver) laver->SetTrigger("open");
  if (door) door->SetTrigger("open");
}
