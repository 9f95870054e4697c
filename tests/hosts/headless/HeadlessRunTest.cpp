#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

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
