#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/services/LocalServiceOptions.h"

namespace hosts {

// How long a run may last: a longer one would not end in any useful time, so it is refused
// (exit 2) rather than run. Both hold: the script's times and --seconds are game seconds.
inline constexpr double kMaxRunSeconds = 86400;        // one day of game time
inline constexpr uint64_t kMaxRunFrames = 10'000'000;  // about two days at 1/60 s

struct HeadlessOptions {
  uint64_t seed = 1;
  double dt = 1.0 / 60.0;
  std::optional<double> seconds;
  std::optional<uint64_t> frames;
  std::string dataDir;  // "" makes a fresh temporary folder for the run
  std::string language = "English";
  // --date: the calendar day the game sees; fixed, so that a daily run plays the same each time
  std::string date = "2026-01-01";
  int width = 1080;
  int height = 1920;
  engine::Input::SafeInsets safeArea;  // --safe-area: the edges a notch or a home bar covers
  std::string scriptPath;
  std::string outPath;  // "" is stdout
  // the bot, and what ends its run
  std::optional<std::string> bot;  // a skill's name
  std::optional<int> runs;         // stop once this many runs have ended
  std::optional<float> distance;   // stop once the run has gone this far
  bool daily = false;              // the bot plays the day's run
  bool soak = false;               // measure memory, frame rate and warnings over the runs
  int soakBase = 100;              // the run after which memory is the base of the growth
  std::optional<double> life;      // a life's span in seconds, after which the bot stops steering
  std::string recordPath;          // record the run's inputs here
  std::string replayPath;          // play this recording back
  std::string theatrePath;         // watch this recording in the replay theatre
  std::string audioOutPath;  // "" writes no sound
  engine::LocalServiceOptions services;  // --ads, --games, --review
  int renderWidth = 0;  // --render WIDTHxHEIGHT: draw a picture at each dump; 0 draws nothing
  int renderHeight = 0;
  std::string shotsDir;  // --shots DIR: where the pictures go
  bool masks = false;    // --masks: beside each picture, DIR/<label>.mask.png of what was drawn where
  bool cameraCheck = false;  // --camera-check: the camera's figures over every frame
  bool help = false;     // --help: print the options and exit
};

// Parses the command line; false with a message on a bad option. The options are one table,
// which also gives the usage text.
bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
std::string HeadlessUsage();

}  // namespace hosts
