#include "hosts/web/RunPause.h"

#include "game/GameManager.h"

namespace hosts {

bool RunPause::PauseRun() {
  if (!GameManager::HasInstance()) return false;
  GameManager& game = GameManager::Instance();
  // The manager's pause is a toggle with no state of its own: a run that is playing and moving
  // is one it has not paused. Its explicit paused state and query (being added to GameManager)
  // replace this reading of the speed once they are in.
  if (game.Stategame() != State::playing || game.GetSpeedCharacter() <= 0) return false;
  game.IsPauded();
  return true;
}

}  // namespace hosts
