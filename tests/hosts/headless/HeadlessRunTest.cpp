#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"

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
  };
  for (const auto& c : cases) {
    const HeadlessRun r = RunHeadless("--seconds 1", c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(HeadlessRun, GivenDataFolderHoldsTheStoredSettings) {
  const fs::path dir = fs::temp_directory_path() / ("bv-data-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const HeadlessRun r = RunHeadless("--frames 5 --data-dir " + dir.string(), "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir));
  const auto& lines = r.snapshots;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["frame"], 5);
  fs::remove_all(dir);
}

}  // namespace
