/*
 * Plays the badge's opening and closing effects as routines on itself.
 */
#include "ui/LockIcon.h"

#include "ui/effects/UI_Pong.h"

void LockIcon::OnEnable() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->OpeningAction());
}

void LockIcon::Out() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->ClosingAction());
}
