#pragma once
#include <string_view>

namespace engine {
class World;
}

namespace bot {

// The on-screen controls a player presses, by their names in the scene: "btnPlay", the
// tutorial's "btnTutor", and on the game-over panel "btnDiamont", "btnVideo" and "btnRestart".
//
// While the scene has no controls at all (the interface's panels are still to come), each
// press stands in for its control by doing what the control is bound to, and nothing more:
// play calls OnPlayerGame, restart calls Restart, and the diamond continue pays its price with
// UseDiamont and then calls ContinueGame. The video continue needs the panel's advert
// callbacks and has no stand-in. Once any control exists, only real controls are pressed.
class PlayerControls {
 public:
  // Presses the control; false when it is not there, not interactable, or refused.
  static bool Press(engine::World& world, std::string_view name);
  // Whether the control is on the screen and can be pressed now.
  static bool Available(engine::World& world, std::string_view name);
  // Whether the scene has controls of its own, or the stand-ins serve.
  static bool SceneHasControls(engine::World& world);

  // The diamond continue's price while the game-over panel is not there to say it.
  static constexpr int kStandInContinuePrice = 10;
};

}  // namespace bot
