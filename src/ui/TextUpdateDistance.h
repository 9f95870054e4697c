#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/CollectionEvent.h"

namespace engine {
class Text;
}

// The HUD's distance label: follows the run's whole metres, and reads 0m while hidden.
class TextUpdateDistance : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AddValue(int32_t valeu);
  engine::Ref<engine::Text> text;
  CollectionEvent::ListenerId listener = 0;
};
