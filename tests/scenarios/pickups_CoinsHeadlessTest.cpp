// Coins collected by a real run through the headless executable: each credit shows in the
// snapshot that follows it, once, in the order of collection, and the coins agree with the
// run's score.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::vector<Json> RunHeadless(const std::string& args, const std::string& script) {
  const fs::path dir = fs::temp_directory_path() / ("bv-pickups-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(std::hash<std::string>{}(script + args)));
  fs::create_directories(dir);
  const fs::path scriptFile = dir / "script.jsonl";
  std::ofstream(scriptFile) << script;
  const std::string cmd = std::string(BRIMVAULT_HEADLESS_EXE) + " " + args + " --data-dir " + dir.string() +
                          " --script " + scriptFile.string() + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  const int status = pclose(pipe);
  fs::remove_all(dir);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<Json> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) lines.push_back(Json::parse(line));
  return lines;
}

}  // namespace

TEST(PickupsHeadless, ARunsCoinsAreCreditedOnceEachAndAddUpToItsScore) {
  const auto lines = RunHeadless("--seed 3",
                                 "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":6,\"dump\":\"opening\"}\n"
                                 "{\"at\":9,\"dump\":\"first coins\"}\n"
                                 "{\"at\":20,\"dump\":\"later\"}\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0]["pickups"]["credited"].empty());  // nothing before the runner sets off
  size_t seen = 0, coins = 0;
  double last = 0;
  for (const Json& s : lines) {
    for (const Json& c : s["pickups"]["credited"]) {
      if (c["kind"] == "Coin") ++coins;
      EXPECT_GE(c["time"].get<double>(), last);
      last = c["time"].get<double>();
      ++seen;
    }
    EXPECT_EQ(s["pickups"]["total"], seen) << s["label"];
    // only the coins count towards the score; power-ups on the way are credited beside them
    EXPECT_EQ(s["run"]["scores"], coins) << s["label"];
  }
  EXPECT_GT(lines[1]["pickups"]["credited"].size(), 0u);
}
