#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/NrbfGraph.h"
#include "progress/Missions.h"

// The missions file: the saved list of Missions as one MS-NRBF object graph, written record
// for record as .NET's BinaryFormatter writes a List<Missions>, and read back from any graph
// of that shape, whatever library or list class it names.
class MissionsFile {
 public:
  // The code library the game's files name for Missions and MissionDate.
  static constexpr std::string_view libraryName =
      "Brimvault, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  // The game's files are a few hundred bytes; a larger file than this is not one of them.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  struct ReadResult {
    std::optional<std::vector<Missions>> missions;  // empty when the file was refused
    std::string error;                              // why, for the log and for QA
  };

  // The file's bytes. capacity is the list's backing array length; 0 gives what adding the
  // entries one by one gives (4, doubling).
  static std::vector<std::uint8_t> Write(const std::vector<Missions>& missions,
                                         std::int32_t capacity = 0);
  static ReadResult Read(std::span<const std::uint8_t> bytes);
  // The list held by an already read graph: the root's "_items" and "_size", each entry's
  // "missionDates", each step's "completed" and "progress", all by name. A null step array
  // reads as a line with no steps, as a fresh list written by .NET can hold one.
  static ReadResult FromGraph(const engine::NrbfGraph& graph);
};
