#pragma once
#include <string_view>

namespace engine {
class World;
}

namespace bot {

// The on-screen controls a player presses, by their names in the scene: "btnPlay", the
// tutorial's "btnTutor", and on the game-over panel "btnDiamont", "btnVideo" and "btnRestart".
// A press goes through the screen's hit path, as a finger lifting at the control's centre: a
// control that is inactive, hidden, not interactable or covered takes no press.
class PlayerControls {
 public:
  // Presses the control; false when it is not there or a finger could not press it now.
  static bool Press(engine::World& world, std::string_view name);
  // Whether the control is on the screen and a finger could press it now.
  static bool Available(engine::World& world, std::string_view name);
  // The player leaves the game (the window loses the focus, the page is hidden): a run under
  // way pauses as the pause button pauses it, with the pause panel and the music muted, even
  // while the button itself cannot be pressed (the HUD still sliding in). True when it paused.
  static bool Leave(engine::World& world);
  // A run in play and not paused: what leaving would hold.
  static bool RunUnderWay(engine::World& world);
};

}  // namespace bot
