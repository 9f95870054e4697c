#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

// The path of the day's best attempt at the daily run, which its ghost follows: where the
// runner was, the way it faced and how far it had run, every tenth of a second of play from the
// run's start. It is taken from the attempt as it is played, which is what its recording plays
// back to, so the ghost needs no second world re-running the input beside the run. Kept in the
// data folder's "daily-ghost.json" with the day it belongs to; a file the game cannot read is
// kept aside, never written over.
class GhostPath {
 public:
  struct Sample {
    float x = 0, y = 0, z = 0;
    float yaw = 0;       // degrees about the up axis
    float distance = 0;  // run so far
    bool operator==(const Sample&) const = default;
  };
  static constexpr float kStep = 0.1f;  // seconds of play between two samples
  // Twenty minutes of play; a longer attempt's ghost stops where its path ends. The file stays
  // well inside what a recording may hold.
  static constexpr size_t kMaxSamples = 12000;
  static constexpr size_t kMaxFileBytes = size_t{2} << 20;
  static constexpr const char* kFileName = "daily-ghost.json";

  std::string date;
  int32_t distance = 0;  // the attempt's distance
  std::vector<Sample> samples;

  // Where the path is `seconds` of play after the start, between the samples either side;
  // false past its end.
  bool At(float seconds, Sample& out) const;
  float seconds() const { return samples.empty() ? 0 : static_cast<float>(samples.size() - 1) * kStep; }

  static bool Parse(std::string_view text, GhostPath& out, std::string* why = nullptr);
  std::string Serialize() const;
  // The data folder's path; false when there is none, or the one there cannot be read (which
  // is then kept aside, with a line in the log, and `blocked` says whether it could not be).
  bool Load(const std::string& dataDir, engine::Log& log, bool& blocked);
  bool Save(const std::string& dataDir, engine::Log& log) const;
};
