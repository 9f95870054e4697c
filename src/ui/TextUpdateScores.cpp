/*
 * Keeps a text widget on the current score: the listener taken in Start rewrites it with each
 * value it is handed, and OnEnable reads the score afresh so that a label shown again is not
 * stale.
 */
#include "ui/TextUpdateScores.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "ui/Localization.h"

void TextUpdateScores::Awake() { text = gameObject().GetComponent<engine::Text>(); }

void TextUpdateScores::Start() {
  listener = GameManager::AddCollectionScore([this](int32_t v) { AddValue(v); });
}

void TextUpdateScores::OnEnable() {
  if (engine::Text* t = text.Get()) {
    t->text.clear();
    world().Get<Localization>().AppendNumber(t->text, GameManager::Instance().Scores());
  }
}

void TextUpdateScores::OnDestroy() {
  // The listener captures this object, so it must go before the object does; 0 means none is held.
  if (listener) GameManager::RemoveCollectionScore(listener);
  listener = 0;
}

void TextUpdateScores::AddValue(int32_t valeu) {
  if (engine::Text* t = text.Get()) {
    t->text.clear();
    world().Get<Localization>().AppendNumber(t->text, valeu);
  }
}
