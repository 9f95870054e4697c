/*
 * Declares a label that pairs a change listener with a fresh read on enabling.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/CollectionEvent.h"

namespace engine {
class Text;
}

// The HUD's coin label: follows the run's coin count.
class TextUpdateScores : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void AddValue(int32_t valeu);
  engine::Ref<engine::Text> text;
  // The handle needed to unregister; 0 means none is held.
  CollectionEvent::ListenerId listener = 0;
};
