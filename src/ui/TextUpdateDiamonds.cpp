/*
 * Shows the stored diamonds plus those GameManager has not stored yet, rewriting the label when
 * that sum changes or the object is enabled.
 */
#include "ui/TextUpdateDiamonds.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "engine/core/World.h"
#include "progress/Savadata.h"
#include "ui/Localization.h"

void TextUpdateDiamonds::Awake() { text = gameObject().GetComponent<engine::Text>(); }

void TextUpdateDiamonds::OnEnable() { Show(true); }

// the total changes only at a pickup or a game over; the label is written only then
void TextUpdateDiamonds::Update() { Show(false); }

void TextUpdateDiamonds::Show(bool always) {
  // Until both managers exist the label keeps its text.
  if (!GameManager::HasInstance() || !Savadata::HasInstance()) return;
  const GameManager& game = GameManager::Instance();
  // Widened to 64 bits before adding, so the sum can pass the 32-bit limit.
  const int64_t total = static_cast<int64_t>(Savadata::Instance().GetDiamont()) + game.DiamontUnstored();
  if (!always && total == shown) return;
  shown = total;
  if (engine::Text* t = text.Get()) {
    t->text.clear();
    world().Get<Localization>().AppendNumber(t->text, total);
  }
}
