#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// What a module copy looked like when it was made: the pose and the shown flag of every piece,
// and its animators. Putting it back brings a used module to the state of a fresh copy without
// copying the template again (and without allocating).
class FreshState {
 public:
  // Records the tree below (and including) root. Pieces added later are not part of it.
  void Capture(engine::GameObject& root);
  // Restores what was recorded, to pieces still alive. Meant for an inactive module.
  void Restore() const;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
    bool active;
  };
  void Add(engine::GameObject& object);
  std::vector<Piece> pieces;
  // found once here, so that a restore does not look through every piece's components
  std::vector<engine::Ref<engine::Animator>> animators;
};
