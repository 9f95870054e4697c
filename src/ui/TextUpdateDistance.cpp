#include "ui/TextUpdateDistance.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "ui/Localization.h"

void TextUpdateDistance::Awake() { text = gameObject().GetComponent<engine::Text>(); }

void TextUpdateDistance::Start() {
  listener = GameManager::AddCollectionDistance([this](int32_t v) { AddValue(v); });
}

// Shown again after a continue, the label reads the run's distance at once: the revived runner
// stands a while before its next metre, and "0m" would read as a run begun anew.
void TextUpdateDistance::OnEnable() {
  if (GameManager::HasInstance()) AddValue(GameManager::Instance().Distance());
}

void TextUpdateDistance::OnDisable() {
  if (engine::Text* t = text.Get()) world().Get<Localization>().Format(t->text, "metres", {0});
}

void TextUpdateDistance::OnDestroy() {
  // Zero means nothing was registered, as when the object is destroyed before Start has run.
  if (listener) GameManager::RemoveCollectionDistance(listener);
  listener = 0;
}

void TextUpdateDistance::AddValue(int32_t valeu) {
  // written into the label's own storage: a run's metres allocate nothing
  if (engine::Text* t = text.Get()) world().Get<Localization>().Format(t->text, "metres", {valeu});
}
