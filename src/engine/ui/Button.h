#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A pressable control. The scene binds its click to public operations of the game; a press
// reaches them only while the control is active in the scene and interactable.
class Button : public Component {
 public:
  bool interactable = true;

  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  void RemoveAllListeners() { onClick.clear(); }
  // What a finger lifting on the control does; false when it could not respond.
  bool Press();

 private:
  std::vector<std::function<void()>> onClick;
};

}  // namespace engine
