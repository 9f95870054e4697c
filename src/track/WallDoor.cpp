#include "track/WallDoor.h"

void WallDoor::OnTriggerEnter(engine::Collider& /*other*/) {}
