/*
 * Toggles the run's pause on opening and again on closing, so the two calls must stay paired.
 */
#include "ui/Pause.h"

#include "game/GameManager.h"
#include "ui/effects/UI_Pong.h"

void Pause::OnEnable() {
  GameManager::Instance().IsPauded();
  if (UI_Pong* p = pong.Get()) StartRoutine(p->OpeningAction());
}

void Pause::ClosePainel() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->ClosingAction());
  GameManager::Instance().IsPauded();
}
