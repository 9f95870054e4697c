#pragma once

namespace hosts {

// The page's way to hold a run when the player leaves it (tab hidden, window blurred): the
// run stops where it is and waits for the player to resume it in the game.
class RunPause {
 public:
  // Pauses a run in progress; does nothing in the menu, after game over, or when the run is
  // already paused. True when it paused the run.
  static bool PauseRun();
  // A run in progress and not paused: what a pause would hold.
  static bool RunUnderWay();
};

}  // namespace hosts
