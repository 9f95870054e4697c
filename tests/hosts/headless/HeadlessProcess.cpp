/*
 * Runs the headless executable through the shell and collects its output, error text and exit
 * code. RunHeadless writes the script, supplies a data folder where needed and parses the output
 * line by line, while RunHeadlessWith leaves the snapshots unparsed. Snapshots builds on
 * RunHeadless.
 */
#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs a shell command with its standard error sent to errFile: what it printed, said and ended with.
HeadlessRun RunCommand(const std::string& cmd, const fs::path& errFile) {
  HeadlessRun run;
  FILE* pipe = popen((cmd + " 2>" + errFile.string()).c_str(), "r");
  std::array<char, 65536> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
  // The pipe is read to its end first, so a child with much output does not block on a full pipe;
  // pclose then waits for the command, after which the error file can be read whole.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  err << std::ifstream(errFile).rdbuf();
  run.err = err.str();
  return run;
}

}  // namespace

HeadlessRun RunHeadless(const std::string& args, const std::string& script) {
  const TempFolder folder("headless");
  const fs::path& dir = folder.path();
  const fs::path scriptFile = dir / "script.jsonl", errFile = dir / "err.txt";
  // The unnamed stream closes at the end of this statement, so the script is written out before
  // the command starts.
  std::ofstream(scriptFile) << script;
  std::string cmd = std::string(BRIMVAULT_HEADLESS_EXE) + " " + args;
  if (args.find("--data-dir") == std::string::npos) cmd += " --data-dir " + (dir / "data").string();
  cmd += " --script " + scriptFile.string();

  HeadlessRun run = RunCommand(cmd, errFile);
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    // With exceptions off, bad text gives a discarded value, so one bad line fails the test
    // without losing the snapshots after it.
    nlohmann::json snapshot = nlohmann::json::parse(line, nullptr, false);
    if (snapshot.is_discarded()) {
      ADD_FAILURE() << "a snapshot line is not JSON: " << line;
      continue;
    }
    run.snapshots.push_back(std::move(snapshot));
  }
  return run;
}

HeadlessRun RunHeadlessWith(const std::string& args, const std::string& tempDir) {
  const TempFolder folder("headless");
  const fs::path errFile = folder / "err.txt";
  const std::string env = tempDir.empty() ? "" : "TMPDIR=" + tempDir + " ";
  return RunCommand(env + "timeout 60 " + std::string(BRIMVAULT_HEADLESS_EXE) + " " + args, errFile);
}

std::vector<nlohmann::json> Snapshots(const std::string& args, const std::string& script) {
  const HeadlessRun run = RunHeadless(args, script);
  // This check does not stop the test, so a failed run may return an empty list; callers must rule
  // that out before using front().
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.snapshots;
}
