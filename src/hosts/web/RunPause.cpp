#include "hosts/web/RunPause.h"

#include "game/GameManager.h"
#include "ui/GUIMannager.h"

namespace hosts {

bool RunPause::RunUnderWay() {
  if (!GameManager::HasInstance()) return false;
  GameManager& game = GameManager::Instance();
  return game.Stategame() == State::playing && !game.isPaused();
}

bool RunPause::PauseRun() {
  if (!RunUnderWay()) return false;
  GameManager& game = GameManager::Instance();
  // as the pause button does: the pause panel holds the run and its resume is the way back
  if (GUIMannager::HasInstance()) GUIMannager::Instance().ShowPause();
  else game.IsPauded();
  return game.isPaused();
}

}  // namespace hosts
