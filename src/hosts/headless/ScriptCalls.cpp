/*
 * Gathers the subsystems' calls into one table; a name added twice would keep the later handler.
 */
#include "hosts/headless/ScriptCalls.h"

#include "engine/core/World.h"
#include "hosts/headless/ScriptSections.h"

namespace hosts {

ScriptCalls ScriptCalls::Game() {
  ScriptCalls calls;
  AddGameFlowCalls(calls);
  AddRunnerCalls(calls);
  AddPickupCalls(calls);
  AddMissionCalls(calls);
  AddAudioCalls(calls);
  AddServicesCalls(calls);
  return calls;
}

}  // namespace hosts
