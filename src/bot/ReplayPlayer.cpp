/*
 * Feeds a recording back into the game. PrepareDataDir must run before the world exists; Apply
 * then runs before each frame, in rising order, moving one cursor through events sorted by frame.
 */
#include "bot/ReplayPlayer.h"

#include <filesystem>
#include <fstream>

#include "bot/PlayerControls.h"
#include "engine/core/World.h"

namespace bot {

bool ReplayPlayer::PrepareDataDir(const std::string& dir, std::string& error) const {
  const auto write = [&](const char* name, const std::string& bytes) {
    // Empty bytes mean there is no file to restore, so none is created; one already in the folder
    // would stay.
    if (bytes.empty()) return true;
    std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Buffered write errors show up only here; the destructor would swallow them.
    out.flush();
    if (!out) error = std::string("cannot write ") + name + " into " + dir;
    return static_cast<bool>(out);
  };
  if (!write("settings.json", replay.settings) || !write("Brimvault.dat", replay.missions)) return false;
  for (const auto& file : replay.files)  // names the reader let through: kCarriedFiles only
    if (!write(file.first.c_str(), file.second)) return false;
  // a file the game refused when recorded: one it refuses alike, keeps aside and starts fresh
  for (const std::string& name : replay.refused)
    if (!write(name.c_str(), kRefusedStandIn)) return false;
  return true;
}

double ReplayPlayer::Apply(engine::World& world, uint64_t frame) {
  engine::Input& input = world.input();
  // Asking for the same frame again puts nothing in twice.
  for (; next < replay.events.size() && replay.events[next].frame <= frame; ++next) {
    const ReplayEvent& e = replay.events[next];
    switch (e.kind) {
      // Holds until the next Time event: with events at frames 0 and 40, frames 1 to 39 keep the
      // first value.
      case ReplayEvent::Kind::Time: dt = e.dt; break;
      case ReplayEvent::Kind::Touch: input.SetTouch(e.touch); break;
      case ReplayEvent::Kind::Key: input.PressKey(e.key); break;
      case ReplayEvent::Kind::Press: PlayerControls::Press(world, e.control); break;
      case ReplayEvent::Kind::Leave: PlayerControls::Leave(world); break;
      case ReplayEvent::Kind::Screen:
        input.screenWidth = e.width;
        input.screenHeight = e.height;
        // A size-only event carries default insets, which clears earlier ones.
        input.safeInsets = e.safe;
        break;
    }
  }
  return dt;
}

}  // namespace bot
