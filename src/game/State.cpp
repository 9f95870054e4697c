/*
 * Maps a State to its text, with "menu" for unlisted values.
 */
#include "game/State.h"

const char* StateName(State state) {
  switch (state) {
    case State::menu: return "menu";
    case State::playing: return "playing";
    case State::gameOver: return "gameOver";
    case State::win: return "win";
  }
  return "menu";
}
