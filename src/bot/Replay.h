#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Input.h"

namespace bot {

// A recorded session of the game: how its world began (seed, screen, language, the stored
// settings and the missions file as they were), and then, frame by frame, the time each frame
// was given and what the player did before it: touches, keys and presses of on-screen
// controls. Played back into a world made the same way, it gives the same game.
//
// The file is JSON Lines: a header line, one line per event, checkpoints between them, and a
// closing line. Checkpoints and the closing line hold the frames recorded so far and a check
// (FNV-1a) over every byte before them; a session that was cut off before its closing line (a
// closed page, a crash, a kill in the middle of writing a block) ends at its last checkpoint,
// and plays back that far:
//   {"replay":"brimvault","format":3,"game":"...","seed":7,"width":1080,"height":1920,
//    "language":"English","date":"2026-12-31","settings":"...","missions":"<base64>",
//    "files":{"games-profile.json":"<base64>"},  the other stored files there were
//    "refused":["review.json"]}                  files there were that the game refuses
//   {"f":0,"dt":0.016666666666666666}          the frame time from this frame on
//   {"f":12,"touch":[200,540,960,0,0,"began"]}  finger, position, movement, phase
//   {"f":13,"key":"Up"}                         a key pressed
//   {"f":40,"press":"btnPlay"}                  a control pressed
//   {"f":52,"leave":true}                       the player left the game (its window or page)
//   {"f":40,"screen":[720,1280]}                the screen's size from this frame on
//   {"f":0,"screen":[1080,2340,96,0,60,0]}      ...and its safe area: top, right, bottom, left
//   {"mark":1800,"check":"0123..."}             frames 0 to 1799 are all above
//   {"end":3600,"check":"89ab..."}
struct ReplayEvent {
  enum class Kind : uint8_t { Time, Touch, Key, Press, Screen, Leave };
  Kind kind = Kind::Time;
  uint64_t frame = 0;
  double dt = 0;
  engine::Touch touch;
  engine::Key key = engine::Key::Up;
  std::string control;
  int width = 0, height = 0;
  engine::Input::SafeInsets safe;  // a screen event's insets; none where it gives only the size
};

struct Replay {
  // 3: the header lists the stored files the game would refuse ("refused")
  static constexpr int kFormat = 3;
  // what a recording may hold: the recorders' cap, its closing lines, and a little room
  static constexpr size_t kMaxFileBytes = (size_t{8} << 20) + (size_t{64} << 10);
  // The game build a recording belongs to: another build may play the same input differently.
  static const char* GameVersion();

  std::string game;
  uint64_t seed = 1;
  int width = 1080, height = 1920;
  std::string language = "English";
  std::string date;      // the calendar day the session saw ("YYYY-MM-DD"); "" in one that gave none
  std::string settings;  // the stored settings file's text at the start; "" for none
  std::string missions;  // the missions file's bytes at the start; "" for none
  // The other stored files the session began with (the games service's profile, the review
  // prompt's answer, the day's best and its ghost), by name in the data folder, and their
  // bytes: only kCarriedFiles.
  std::vector<std::pair<std::string, std::string>> files;
  // The stored files that were there but that the game refuses (too large, damaged, not a
  // file): it keeps them aside and starts fresh, so they are named, never copied. Played back,
  // each is a file the game refuses alike.
  std::vector<std::string> refused;
  std::vector<ReplayEvent> events;  // in frame order
  uint64_t frames = 0;
  bool closed = true;  // false: the session was cut off, and this is as far as its last checkpoint

  // Reads a recording; false with a reason for a damaged file, one cut anywhere but at a
  // checkpoint, or one made by another build or in another format.
  static bool Read(const std::string& path, Replay& out, std::string& error);
  // The same for a recording's bytes.
  static bool Parse(std::string_view text, Replay& out, std::string& error);
};

inline constexpr const char* kMissionsFile = "Brimvault.dat";

// The stored files besides the settings and the missions that a recording carries: what the
// game reads from them changes what it shows and does (a daily run's best marker and its
// ghost come from the last two).
inline constexpr const char* kCarriedFiles[] = {"games-profile.json", "review.json", "daily-best.json",
                                                "daily-ghost.json"};

const char* KeyName(engine::Key key);
bool ParseKeyName(const std::string& name, engine::Key& out);

}  // namespace bot
