#include "ui/PlayControl.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "ui/GUIMannager.h"
#include "ui/effects/UI_Controle.h"

void PlayControl::Play() { StartRun(false); }

void PlayControl::PlayDaily() { StartRun(true); }

void PlayControl::StartRun(bool daily) {
  GameManager& game = GameManager::Instance();
  if (game.IsInvoking("SpawnBoss")) return;
  if (daily) game.OnDailyGame();
  else game.OnPlayerGame();
  // the tutorial shown instead of a run keeps the menu where it is
  engine::GameObject* tutor = GUIMannager::Instance().pl_tutor.Get();
  if (tutor && tutor->activeSelf()) return;
  if (UI_Controle* sequencer = menu.Get()) sequencer->BTNExecutar();
}
