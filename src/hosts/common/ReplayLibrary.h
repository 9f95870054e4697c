#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ReplayShelf.h"

namespace hosts {

// The recordings a player host keeps in DATA/replays, as the menu's shelf lists them. A
// recording holds a whole session, which says nothing of itself until it is played; so beside
// each one the session keeps a small summary ("<name>.summary": its best run's distance and
// that run's avatar), rewritten at each game over. A summary that cannot be read, or that
// holds values the game would not write, is kept aside and its row shows "-".
class ReplayLibrary {
 public:
  // The kept recordings, newest first, with their dates (from their names, UTC) and summaries;
  // summaries left by recordings that are gone are removed.
  static std::vector<ReplayShelf::Entry> List(const std::string& dataDir);
  // Writes the summary of the recording at `recordingPath`; false when it cannot.
  static bool WriteSummary(const std::string& recordingPath, int32_t distance, const std::string& avatar);
  // Reads one; false (and nothing set) when there is none or it was refused and kept aside.
  static bool ReadSummary(const std::string& recordingPath, int32_t& distance, std::string& avatar);
  // "2026-12-31 03:51" from a recording's name ("20261231-035105-123.replay"); "" for another name.
  // The shelf shows it the language's way.
  static std::string DateOf(const std::string& fileName);

  static constexpr std::size_t kMaxSummaryBytes = 1024;
  static constexpr int32_t kMaxDistance = 10000000;
};

}  // namespace hosts
