#pragma once
#include <SDL_events.h>

#include "hosts/common/GameSession.h"
#include "hosts/desktop/DesktopInput.h"

namespace hosts {

// The desktop window's own rules for SDL's events, over the game session: losing the focus
// leaves the game (a run pauses), Enter presses the play button, B hands the run to the bot
// and takes it back, Escape quits; everything else is the fingers and keys of DesktopInput.
class DesktopEvents {
 public:
  explicit DesktopEvents(GameSession& session) : session(session), translate(session.world().input(), session.fingers()) {}

  // One event; false once the player has quit (Escape, Ctrl+Q, the window closed).
  bool Handle(const SDL_Event& event);

  DesktopInput& input() { return translate; }

 private:
  GameSession& session;
  DesktopInput translate;
  bool quit = false;
};

}  // namespace hosts
