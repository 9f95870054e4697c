#include "hosts/headless/ScriptCalls.h"

#include "engine/core/World.h"

namespace hosts {

ScriptCalls ScriptCalls::Game() {
  ScriptCalls calls;
  // the game's operations join here as their components are built
  return calls;
}

}  // namespace hosts
