#include "track/Trap.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "runner/Character.h"

void Trap::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag("Player")) return;
  // the runner's own routine, by its name; the trap does not look at the shield
  if (Character* runner = object.GetComponent<Character>()) runner->StartRoutine("isTrap");
}
