/*
 * The badge's object is switched before its EntryEffect starts, and this component runs that
 * routine, not the badge.
 */
#include "ui/NewBestBadge.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "ui/effects/UI_Escala.h"

void NewBestBadge::OnEnable() {
  UI_Escala* grow = badge.Get();
  if (!grow) return;
  const bool best = GameManager::HasInstance() && GameManager::Instance().NewBest();
  grow->gameObject().SetActive(best);
  if (best) StartRoutine(grow->EntryEffect());
}
