#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace bot {

// A recorded session of the game: how its world began (seed, screen, language, the stored
// settings and the missions file as they were), and then, frame by frame, the time each frame
// was given and what the player did before it: touches, keys and presses of on-screen
// controls. Played back into a world made the same way, it gives the same game.
//
// The file is JSON Lines: a header line, one line per event, and a closing line that holds
// the frame count and a check over every byte before it:
//   {"replay":"brimvault","format":1,"game":"...","seed":7,"width":1080,"height":1920,
//    "language":"English","settings":"...","missions":"<base64>"}
//   {"f":0,"dt":0.016666666666666666}          the frame time from this frame on
//   {"f":12,"touch":[200,540,960,0,0,"began"]}  finger, position, movement, phase
//   {"f":13,"key":"Up"}                         a key pressed
//   {"f":40,"press":"btnPlay"}                  a control pressed
//   {"f":40,"screen":[720,1280]}                the screen's size from this frame on
//   {"end":3600,"check":"89ab..."}
struct ReplayEvent {
  enum class Kind : uint8_t { Time, Touch, Key, Press, Screen };
  Kind kind = Kind::Time;
  uint64_t frame = 0;
  double dt = 0;
  engine::Touch touch;
  engine::Key key = engine::Key::Up;
  std::string control;
  int width = 0, height = 0;
};

struct Replay {
  static constexpr int kFormat = 1;
  // The game build a recording belongs to: another build may play the same input differently.
  static const char* GameVersion();

  std::string game;
  uint64_t seed = 1;
  int width = 1080, height = 1920;
  std::string language = "English";
  std::string settings;  // the stored settings file's text at the start; "" for none
  std::string missions;  // the missions file's bytes at the start; "" for none
  std::vector<ReplayEvent> events;  // in frame order
  uint64_t frames = 0;

  // Reads a recording; false with a reason for a damaged or truncated file, or one made by
  // another build or in another format.
  static bool Read(const std::string& path, Replay& out, std::string& error);
};

const char* KeyName(engine::Key key);
bool ParseKeyName(const std::string& name, engine::Key& out);

}  // namespace bot
