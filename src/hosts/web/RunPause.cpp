#include "hosts/web/RunPause.h"

#include "game/GameManager.h"

namespace hosts {

bool RunPause::PauseRun() {
  if (!GameManager::HasInstance()) return false;
  GameManager& game = GameManager::Instance();
  if (game.Stategame() != State::playing || game.isPaused()) return false;
  game.IsPauded();
  return true;
}

}  // namespace hosts
