#include "hosts/desktop/DesktopEvents.h"

#include <iostream>

namespace hosts {

bool DesktopEvents::Handle(const SDL_Event& e) {
  translate.Handle(e);
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) session.Leave();
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_ESCAPE) quit = true;
    // the play button's shortcut presses the button itself, through the hit path a finger
    // takes, so it does what a tap does, and nothing while the button is not on the screen;
    // over the tutorial it presses GOT IT, the control on the way to play
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
      if (!session.Press("btnTutor")) session.Press("btnPlay");
    // B hands the run to the bot, so a person can watch it play; B again takes it back
    if (key == SDLK_b)
      std::cerr << (session.ToggleBot() ? "brimvault: the bot plays (B again to take over)\n"
                                        : "brimvault: the bot lets go\n");
  }
  return !quit && !translate.quitRequested();
}

}  // namespace hosts
