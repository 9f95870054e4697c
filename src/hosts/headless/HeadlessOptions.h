#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

struct HeadlessOptions {
  uint64_t seed = 1;
  double dt = 1.0 / 60.0;
  std::optional<double> seconds;
  std::optional<uint64_t> frames;
  std::string dataDir;  // "" makes a fresh temporary folder for the run
  std::string language = "English";
  int width = 1080;
  int height = 1920;
  std::string scriptPath;
  std::string outPath;  // "" is stdout
  // the bot, and what ends its run
  std::optional<std::string> bot;  // a skill's name
  std::optional<int> runs;         // stop once this many runs have ended
  std::optional<float> distance;   // stop once the run has gone this far
  bool soak = false;               // measure memory, frame rate and warnings over the runs
  std::string recordPath;          // record the run's inputs here
  std::string replayPath;          // play this recording back
};

// Parses the command line; false with a message on a bad option.
bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
const char* HeadlessUsage();

}  // namespace hosts
