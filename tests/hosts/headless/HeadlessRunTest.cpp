#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct RunResult {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the real headless executable, as QA and CI scripts do.
RunResult RunHeadless(const std::string& args, const std::string& script) {
  const fs::path dir = fs::temp_directory_path() / ("bv-headless-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<uintptr_t>(&script)));
  fs::create_directories(dir);
  const fs::path scriptFile = dir / "script.jsonl", errFile = dir / "err.txt";
  std::ofstream(scriptFile) << script;
  const std::string cmd = std::string(BRIMVAULT_HEADLESS_EXE) + " " + args + " --script " + scriptFile.string() +
                          " 2>" + errFile.string();
  RunResult r{};
  FILE* pipe = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(errFile);
  std::stringstream ss;
  ss << e.rdbuf();
  r.err = ss.str();
  fs::remove_all(dir);
  return r;
}

std::vector<Json> Lines(const std::string& out) {
  std::vector<Json> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) lines.push_back(Json::parse(line));
  return lines;
}

TEST(HeadlessRun, ObeysTheScriptAndWritesASnapshotPerDumpAndAtTheEnd) {
  const RunResult r = RunHeadless("--seconds 2 --seed 3",
                                  "{\"at\":0.5,\"dump\":\"half\"}\n"
                                  "{\"at\":1,\"swipe\":\"up\"}\n"
                                  "{\"at\":1.5,\"dump\":\"later\"}\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = Lines(r.out);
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
  const RunResult a = RunHeadless("--seconds 3 --seed 11", script);
  const RunResult b = RunHeadless("--seconds 3 --seed 11", script);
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
    const RunResult r = RunHeadless("--seconds 1", c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(HeadlessRun, GivenDataFolderHoldsTheStoredSettings) {
  const fs::path dir = fs::temp_directory_path() / ("bv-data-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const RunResult r = RunHeadless("--frames 5 --data-dir " + dir.string(), "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir));
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["frame"], 5);
  fs::remove_all(dir);
}

}  // namespace
