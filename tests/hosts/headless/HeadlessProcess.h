#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One run of the real brimvault-headless executable, as QA scripts and CI drive it.
struct HeadlessRun {
  int exitCode = -1;
  std::string out;  // the snapshots as written, one JSON object a line
  std::string err;
  std::vector<nlohmann::json> snapshots;
};

// Runs the headless game with the command-line arguments and the script's text. Unless the
// arguments name a --data-dir, the run gets a fresh data folder of its own.
HeadlessRun RunHeadless(const std::string& args, const std::string& script);

// Runs the headless game with exactly these arguments, no data folder or script added, for
// tests of the options themselves. A run still going after a minute is stopped (exit 124).
// A tempDir given becomes the run's TMPDIR, so what it makes or sweeps there is the test's own.
HeadlessRun RunHeadlessWith(const std::string& args, const std::string& tempDir = "");

// The snapshots of a run that must succeed: one that fails fails the test, with its error output.
std::vector<nlohmann::json> Snapshots(const std::string& args, const std::string& script);
