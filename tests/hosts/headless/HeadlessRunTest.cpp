#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

TEST(HeadlessRun, ObeysTheScriptAndWritesASnapshotPerDumpAndAtTheEnd) {
  const HeadlessRun r = RunHeadless("--seconds 2 --seed 3",
                                  "{\"at\":0.5,\"dump\":\"half\"}\n"
                                  "{\"at\":1,\"swipe\":\"up\"}\n"
                                  "{\"at\":1.5,\"dump\":\"later\"}\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto& lines = r.snapshots;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["label"], "half");
  EXPECT_EQ(lines[0]["frame"], 30);
  EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 0.5);
  EXPECT_EQ(lines[1]["label"], "later");
  EXPECT_EQ(lines[2]["label"], "end");
  EXPECT_EQ(lines[2]["frame"], 120);
  for (const auto& s : lines) {
    EXPECT_TRUE(s.contains("settings"));
    EXPECT_TRUE(s["log"].is_array());
  }
}

TEST(HeadlessRun, SameSeedAndScriptGiveTheSameBytes) {
  const std::string script = "{\"at\":0.25,\"touch\":\"began\",\"x\":540,\"y\":900}\n{\"at\":1,\"dump\":\"a\"}\n";
  const HeadlessRun a = RunHeadless("--seconds 3 --seed 11", script);
  const HeadlessRun b = RunHeadless("--seconds 3 --seed 11", script);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_FALSE(a.out.empty());
  EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessRun, BadScriptsFailWithExitTwoNamingTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"{\"at\":0,\"dump\":\"ok\"}\n{\"at\":1,\"swipe\":\"sideways\"}\n", "script line 2"},
      {"{\"at\":0.5,\"press\":\"btnNoSuchControl\"}\n", "script line 1: no active control named \"btnNoSuchControl\""},
      {"{\"at\":0.5,\"call\":\"Nobody.Nothing\"}\n", "script line 1: unknown operation \"Nobody.Nothing\""},
      // a number the operation cannot take is refused, not wrapped into another
      {"{\"at\":0,\"dump\":\"ok\"}\n{\"at\":0.5,\"call\":\"GameManager.addScore\",\"args\":[10000000000]}\n",
       "script line 2: GameManager.addScore: argument 1 must be a whole number"},
      {"{\"at\":0.5,\"call\":\"MissionManager.SetProgress\",\"args\":[18446744073709551615]}\n",
       "script line 1: MissionManager.SetProgress: argument 1 must be a whole number"},
  };
  for (const auto& c : cases) {
    const HeadlessRun r = RunHeadless("--seconds 1", c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(HeadlessRun, GivenDataFolderHoldsTheStoredSettings) {
  const TempFolder folder("data");
  const fs::path dir = folder / "data";
  const HeadlessRun r = RunHeadless("--frames 5 --data-dir " + dir.string(), "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir));
  const auto& lines = r.snapshots;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["frame"], 5);
  fs::remove_all(dir);
}

}  // namespace

namespace {

// Bad options exit 2 with a message, a run too long to end is refused, and a failed write is
// exit 1: none of them looks like a run that worked.
TEST(HeadlessRun, BadOptionsAndFailedWritesExitWithAMessage) {
  const TempFolder dir("options");
  std::ofstream(dir / "afile") << "not a folder";
  fs::create_directory(dir / "adir");
  std::ofstream(dir / "late.jsonl") << "{\"at\":1e9,\"dump\":\"x\"}\n";
  std::ofstream(dir / "wraps.jsonl") << "{\"at\":1e19,\"dump\":\"x\"}\n";
  const std::string d = dir.path().string();
  const struct {
    std::string args;
    int exitCode;
    std::string message;
  } cases[] = {
      {"--data-dir " + d + "/afile --frames 1", 2, "--data-dir " + d + "/afile is not a folder"},
      {"--script " + d + "/late.jsonl", 2, "script line 1: \"at\" must be a number of seconds from 0 to 86400"},
      {"--script " + d + "/wraps.jsonl", 2, "script line 1: \"at\""},
      {"--seconds 1e12", 2, "--seconds takes a number from 0 to 86400"},
      {"--dt 1e-300 --seconds 1", 2, "more than 10000000 frames"},
      {"--frames 18446744073709551615", 2, "--frames takes a whole number from 0 to 10000000"},
      {"--script " + d + "/adir", 2, "cannot read script " + d + "/adir: it is a folder, not a file"},
      {"--seed 99999999999999999999999", 2, "--seed takes a whole number"},
      {"--frames 1 --out " + d + "/missing/out.json", 2, "--out " + d + "/missing/out.json"},
      {"--frames 1 --out /dev/full", 1, "cannot write the snapshots to /dev/full"},
  };
  for (const auto& c : cases) {
    const HeadlessRun r = RunHeadlessWith(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
}

TEST(HeadlessRun, HelpPrintsTheOptionsAndExitsZero) {
  const HeadlessRun r = RunHeadlessWith("--help");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("usage: brimvault-headless"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--replay FILE"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

// A named pipe in the data folder must not hang the start: it is kept aside and logged.
TEST(HeadlessRun, ASpecialFileInTheDataFolderIsKeptAsideNotWaitedOn) {
  for (const char* name : {"settings.json", "Brimvault.dat"}) {
    const TempFolder dir("special");
    ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
    const HeadlessRun r = RunHeadlessWith("--frames 1 --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
    EXPECT_NE(r.out.find("it is a named pipe, not a file"), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".unreadable"))) << name;
  }
}

// A run given no data folder makes one named after its process; one left by a run that was
// killed is removed by the next run, and one whose run is alive, or not of our naming, stays.
// The run's temporary folder is the test's own: other runs on the machine sweep the system's.
TEST(HeadlessRun, TheNextRunRemovesTheDataFolderOfAKilledRun) {
  const TempFolder temp("sweep");
  const pid_t gone = 4194305;  // above the kernel's largest process id: never a live process
  const fs::path stale = temp / ("brimvault-headless-" + std::to_string(gone) + "-AbC123");
  const fs::path live = temp / ("brimvault-headless-" + std::to_string(::getpid()) + "-AbC123");
  const fs::path other = temp / ("brimvault-headless-" + std::to_string(gone) + "-mine");
  for (const fs::path& p : {stale, live, other}) {
    fs::create_directories(p);
    std::ofstream(p / "settings.json") << "{}";
  }
  const HeadlessRun r = RunHeadlessWith("--frames 1", temp.path().string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
