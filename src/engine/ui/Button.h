#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A pressable control. The scene binds its click to public operations of the game; a press
// reaches them only while the control is active in the scene and interactable. A finger
// presses it when its touch ends inside the control it began on. Its look (a tint of
// everything it holds) follows its state: normal, held down, or disabled.
class Button : public Component {
 public:
  bool interactable = true;
  Vec4 normalColor{1};
  Vec4 pressedColor{0.78f, 0.74f, 0.68f, 1};
  Vec4 disabledColor{0.5f, 0.5f, 0.5f, 0.55f};

  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  void RemoveAllListeners() { onClick.clear(); }
  // What a finger lifting on the control does; false when it could not respond.
  bool Press();

  // A finger is down on it (set by the user interface's touch routing).
  bool held = false;
  Vec4 CurrentTint() const { return !interactable ? disabledColor : held ? pressedColor : normalColor; }

  void OnDisable() override { held = false; }

 private:
  std::vector<std::function<void()>> onClick;
};

}  // namespace engine
