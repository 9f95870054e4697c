#pragma once
#include <functional>

namespace engine {

class GameObject;

// A designer-made motion: a function of the time since it began, applied to the animated
// object's tree (a door swinging open, the dungeon's collapse, a jump pose).
struct Motion {
  float duration = 0;  // seconds; 0 is a pose that holds
  bool loop = false;
  std::function<void(GameObject& root, float seconds)> apply;
};

}  // namespace engine
