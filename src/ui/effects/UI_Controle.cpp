/*
 * Runs a panel's entrance and its handover to the next panel. Activation starts a short wait and
 * then the entry effects of the three lists; BTNExecutar starts the exit effects, waits again and
 * swaps the panels. The element effects run as routines started by this component.
 */
#include "ui/effects/UI_Controle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/effects/EffectSteps.h"
#include "ui/effects/UI_Deslizante.h"
#include "ui/effects/UI_Escala.h"
#include "ui/effects/UI_Pong.h"

void UI_Controle::Awake() {
  // Both waits must be made before a routine reads them, as an unmade one lasts a single frame.
  startDelay = EffectWait::Of(0.15f);
  disableDelay = EffectWait::Of(0.6f);
}

void UI_Controle::OnEnable() { StartRoutine(DeslizanteEntrada()); }

void UI_Controle::PlayStartEffects() {
  // Empty references are skipped, so a list may hold elements that are gone.
  for (auto& e : guiDeslizante)
    if (UI_Deslizante* d = e.Get()) StartRoutine(d->EntryEffect());
  for (auto& e : guiEscala)
    if (UI_Escala* s = e.Get()) StartRoutine(s->EntryEffect());
  for (auto& e : guiPong)
    if (UI_Pong* p = e.Get()) StartRoutine(p->OpeningAction());
}

void UI_Controle::PlayEndEffect() {
  for (auto& e : guiDeslizante)
    if (UI_Deslizante* d = e.Get()) StartRoutine(d->ExitEffect());
  for (auto& e : guiEscala)
    if (UI_Escala* s = e.Get()) StartRoutine(s->ExitEffect());
  for (auto& e : guiPong)
    if (UI_Pong* p = e.Get()) StartRoutine(p->ClosingAction());
}

void UI_Controle::BTNExecutar() {
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(OpenPainel());
}

engine::Routine UI_Controle::DeslizanteEntrada() {
  co_await WaitFor(startDelay);
  PlayStartEffects();
}

engine::Routine UI_Controle::OpenPainel() {
  // the panel has handed over: its controls take no press while it plays its way out
  MarkLeaving(*this);
  PlayEndEffect();
  co_await WaitFor(disableDelay);
  // The target opens in the same step that hides this panel, so no frame shows neither; without a
  // target the panel still hides.
  if (engine::GameObject* target = abrirPainel.Get()) target->SetActive(true);
  gameObject().SetActive(false);
}
