#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LocalServiceOptions.h"

namespace hosts {

struct DesktopOptions {
  std::optional<uint64_t> frames;  // run this many frames, then quit (smoke tests)
  std::string screenshotPath;      // "" takes none; else the last of those frames goes there as a PNG
  bool help = false;
  std::optional<float> renderScale;  // the 3D scene's fixed scale; unset: held to the frames' budget
  bool stats = false;                // log the frames' figures once a minute
  std::string replayPath;  // "" plays the game; else the recording to watch in the replay theatre
  engine::LocalServiceOptions services;  // QA: --ads, --games, --review force the local services' paths
};

// Parses the command line; false with a message on a bad option.
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
// The usage line and the options under it, from the same table the parser reads.
std::string DesktopUsage();

}  // namespace hosts
