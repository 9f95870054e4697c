// Missions through the headless game: a script plays what the loading screen and the game-over
// panel call, and a second launch on the same data folder finds the progress saved.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the headless executable on a fresh temporary folder per test and checks the JSON snapshots,
// exit code and error text it hands back. Launch always passes the same data folder, so two
// launches in one test share what the first wrote to disk, while separate tests share nothing.
// Each launch overwrites the kept error text, so Errors() speaks only of the latest one.
class MissionsScenario : public ::testing::Test {
 protected:
  // The folder must exist before a test writes a save file into it by hand, as an ofstream creates
  // no directories.
  void SetUp() override { fs::create_directories(dir / "data"); }

  // The snapshots of one launch; status is the exit code.
  std::vector<Json> Launch(const std::string& args, const std::string& script, int* status = nullptr) {
    HeadlessRun run = RunHeadless("--data-dir " + (dir / "data").string() + " " + args, script);
    if (status) *status = run.exitCode;
    errors = run.err;
    return run.snapshots;
  }

  const std::string& Errors() const { return errors; }

  std::string errors;
  TempFolder folder{"missions-scenario"};
  // Members initialise in declaration order, so this has to stay below folder, whose path it
  // copies.
  const fs::path dir = folder.path();
};

TEST_F(MissionsScenario, ACompletedStepPaysAndIsStillThereAtTheNextLaunch) {
  const std::vector<Json> first = Launch("--seed 5 --language Portuguese",
                                         "{\"at\":0.1,\"call\":\"MissionManager.SetMission\"}\n"
                                         "{\"at\":0.2,\"dump\":\"chosen\"}\n"
                                         "{\"at\":0.3,\"call\":\"MissionManager.SetProgress\",\"args\":[100000]}\n"
                                         "{\"at\":0.4,\"dump\":\"after the run\"}\n");
  // Two dumps and the closing snapshot; a shorter list must stop the test here, before the
  // indexing below reads past its end.
  ASSERT_EQ(first.size(), 3u) << Errors();
  const Json& chosen = first[0]["missions"];
  ASSERT_TRUE(chosen.is_object());
  EXPECT_EQ(chosen["subMission"], 0);
  EXPECT_EQ(chosen["currentProgress"], 0);
  EXPECT_EQ(chosen["menu"]["progress"], "0 / " + std::to_string(chosen["target"].get<int>()));
  EXPECT_EQ(chosen["menu"]["description"], chosen["description"]);
  const std::string portuguese = chosen["description"];
  EXPECT_TRUE(portuguese.rfind("Corra ", 0) == 0 || portuguese.rfind("Colete ", 0) == 0) << portuguese;
  EXPECT_TRUE(chosen["missionType"].get<std::string>().rfind("Mission", 0) == 0);
  const int line = chosen["selectMission"];
  const int target = chosen["target"];
  const int reward = chosen["reward"];

  const Json& after = first[1]["missions"];
  // Progress stops at the target: with a target of 50, the 100000 reported above leaves 50.
  EXPECT_EQ(after["currentProgress"], target);
  EXPECT_EQ(after["saved"][line][0], Json::parse("{\"completed\":true,\"progress\":" + std::to_string(target) + "}"));
  // A first snapshot without the diamont key counts as 20, so a reward of 5 must then give 25.
  EXPECT_EQ(first[1]["settings"]["diamont"].get<int>(), first[0]["settings"].value("diamont", 20) + reward);
  EXPECT_TRUE(fs::exists(dir / "data" / "Brimvault.dat"));

  const std::vector<Json> second = Launch("--seed 5 --language English",
                                          "{\"at\":0.1,\"call\":\"MissionManager.SetMission\"}\n");
  ASSERT_EQ(second.size(), 1u) << Errors();
  const Json& again = second[0]["missions"];
  EXPECT_EQ(again["saved"], after["saved"]);
  // The second launch may choose another mission line; only the same one must have moved on from
  // step 0 to step 1.
  if (again["selectMission"] == line) {
    EXPECT_EQ(again["subMission"], 1);
  }
  const std::string english = again["description"];
  EXPECT_TRUE(english.rfind("Run ", 0) == 0 || english.rfind("Collect ", 0) == 0) << english;
  EXPECT_EQ(again["menu"]["description"], english);
}

TEST_F(MissionsScenario, AnUnreadableFileIsKeptAsideAndLogged) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // launch reads them.
  std::ofstream(dir / "data" / "Brimvault.dat") << "not a save";
  const std::vector<Json> snapshots = Launch("--frames 1", "");
  ASSERT_EQ(snapshots.size(), 1u) << Errors();
  EXPECT_TRUE(fs::exists(dir / "data" / "Brimvault.dat.unreadable"));
  const std::string log = snapshots[0]["log"].dump();
  EXPECT_NE(log.find("kept aside"), std::string::npos) << log;
  for (const Json& steps : snapshots[0]["missions"]["saved"]) {
    for (const Json& step : steps) EXPECT_EQ(step, Json::parse(R"({"completed":false,"progress":0})"));
  }
}

TEST_F(MissionsScenario, BadArgumentsStopTheScriptWithAMessage) {
  int status = 0;
  // The snapshots are ignored: the refusal shows in the exit code and the error text.
  Launch("", "{\"at\":0.1,\"call\":\"MissionManager.SetProgress\",\"args\":[\"three\"]}\n", &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(Errors().find("MissionManager.SetProgress: argument 1 must be a whole number"), std::string::npos) << Errors();
}

}  // namespace
