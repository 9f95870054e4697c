#pragma once
#include <cstdint>

// Where the game stands. Nothing tells `menu` from `gameOver` apart: both mean no run is on.
enum class State : int32_t {
  menu = 0,
  playing = 1,
  gameOver = 2,
  win = 3,  // declared for a win screen the game does not have
};

const char* StateName(State state);
