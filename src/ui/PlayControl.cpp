#include "ui/PlayControl.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "ui/GUIMannager.h"
#include "ui/effects/UI_Controle.h"

void PlayControl::Play() {
  GameManager& game = GameManager::Instance();
  if (game.IsInvoking("SpawnBoss")) return;
  game.OnPlayerGame();
  // the tutorial shown instead of a run keeps the menu where it is
  engine::GameObject* tutor = GUIMannager::Instance().pl_tutor.Get();
  if (tutor && tutor->activeSelf()) return;
  if (UI_Controle* sequencer = menu.Get()) sequencer->BTNExecutar();
}
