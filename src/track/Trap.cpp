#include "track/Trap.h"

void Trap::OnTriggerEnter(engine::Collider& /*other*/) {}
