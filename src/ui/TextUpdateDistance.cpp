/*
 * Shows each distance the game manager reports through a listener. It registers in Start and
 * unregisters in OnDestroy, so hiding the label does not drop the registration.
 */
#include "ui/TextUpdateDistance.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

void TextUpdateDistance::Awake() { text = gameObject().GetComponent<engine::Text>(); }

void TextUpdateDistance::Start() {
  listener = GameManager::AddCollectionDistance([this](int32_t v) { AddValue(v); });
}

void TextUpdateDistance::OnDisable() {
  if (engine::Text* t = text.Get()) t->text = "0m";
}

void TextUpdateDistance::OnDestroy() {
  // Zero means nothing was registered, as when the object is destroyed before Start has run.
  if (listener) GameManager::RemoveCollectionDistance(listener);
  listener = 0;
}

void TextUpdateDistance::AddValue(int32_t valeu) {
  if (engine::Text* t = text.Get()) {
    t->text = std::to_string(valeu);
    t->text += 'm';
  }
}
