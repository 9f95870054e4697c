// Recordings of bot sessions through the real headless executable: played back, the same game;
// damaged or foreign, refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "hosts/headless/HeadlessProcess.h"
#include "support/FileText.h"
#include "support/ReplaySeal.h"

namespace fs = std::filesystem;

namespace {


// Records a session on construction and deletes its folder on destruction, so a test that stops at
// a failed assertion still cleans up, along with other files it put there. The process id and test
// name in the path keep tests running side by side apart. folder must stay declared before file,
// which is built from it.
struct Recording {
  fs::path folder = fs::temp_directory_path() / ("brimvault-replay-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = folder / "run.replay";
  nlohmann::json end;  // the recorded session's last snapshot, its bot section aside
  int continues = 0;
  Recording() {
    fs::create_directories(folder);
    // a session with deaths and continues
    const auto lines = Snapshots("--bot casual --seed 4 --seconds 70 --record " + file.string(), "");
    end = lines.back();
    // Read before the bot section is erased; a replay's snapshot is compared without that section.
    continues = end["bot"]["continues"].get<int>();
    end.erase("bot");
  }
  ~Recording() { fs::remove_all(folder); }
};

TEST(Replay, ABotSessionPlayedBackEndsInTheSameSnapshot) {
  Recording r;
  const auto replayed = Snapshots("--replay " + r.file.string(), "");
  ASSERT_EQ(replayed.size(), 1u);
  // Equality alone would also hold for two sessions in which nothing happened, so the recorded one
  // must have run and continued.
  EXPECT_GT(r.end["run"]["distance"].get<int>(), 0) << "the recorded session never ran";
  EXPECT_GT(r.continues, 0) << "the recorded session never died and went on";
  EXPECT_EQ(replayed.back(), r.end);
}

TEST(Replay, AFingerOnAControlIsRecordedAndPressesItAgainWhenPlayedBack) {
  const fs::path folder = fs::temp_directory_path() / ("brimvault-replay-tap-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "tap.replay";
  // a tap on the menu's play button, which the control claims from the frame it lands
  const std::string script =
      "{\"at\":3,\"touch\":\"began\",\"x\":540,\"y\":435}\n{\"at\":3.1,\"touch\":\"ended\",\"x\":540,\"y\":435}\n";
  const auto recorded = Snapshots("--seconds 5 --record " + file.string(), script);
  const auto replayed = Snapshots("--replay " + file.string(), "");
  // Removed before the assertions, since a failed ASSERT returns from the test at once.
  fs::remove_all(folder);
  ASSERT_FALSE(recorded.empty());
  ASSERT_EQ(replayed.size(), 1u);
  const auto& panels = recorded.back()["ui"]["panels"];
  EXPECT_NE(std::find(panels.begin(), panels.end(), "pl_tutor"), panels.end()) << "the tap pressed play: " << panels;
  EXPECT_EQ(replayed.back(), recorded.back());
}

TEST(Replay, ASessionOfAReturningPlayerCarriesItsStoredFilesAndPlaysBackTheSame) {
  const fs::path folder = fs::temp_directory_path() / ("brimvault-replay-back-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const fs::path data = folder / "data", file = folder / "second.replay";
  // a first session leaves the games service's profile with progress toward achievements
  Snapshots("--bot good --seed 4 --seconds 40 --data-dir " + data.string(), "");
  ASSERT_TRUE(fs::exists(data / "games-profile.json"));
  // The second session starts from the files the first one left. The replay below is given no data
  // folder, so the stored files have to come from the recording.
  const auto recorded = Snapshots("--bot good --seed 5 --seconds 20 --data-dir " + data.string() + " --record " + file.string(), "");
  const auto replayed = Snapshots("--replay " + file.string(), "");
  fs::remove_all(folder);
  ASSERT_FALSE(recorded.empty());
  ASSERT_EQ(replayed.size(), 1u);
  nlohmann::json end = recorded.back();
  end.erase("bot");
  EXPECT_GT(end["services"]["games"]["increments"]["achievement_book"].get<int>(), 0) << "the profile's progress";
  EXPECT_EQ(replayed.back(), end);
}

// A daily run recorded beside the day's ghost carries the day's best and the ghost's path:
// played back, the same run with the same ghost beside it, and the same best marker. A ghost
// the game cannot read is named as refused, and played back as one it refuses alike.
TEST(Replay, ADailyRunRecordedBesideItsGhostPlaysBackWithTheGhost) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "a damaged ghost" : "the day's ghost");
    const fs::path folder = fs::temp_directory_path() / ("brimvault-replay-ghost-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path data = folder / "data", file = folder / "daily.replay";
    const std::string day = " --date 2026-12-31 --data-dir " + data.string();
    // the day's first run leaves its best and its ghost
    Snapshots("--bot good --daily --runs 1 --seed 4" + day, "");
    ASSERT_TRUE(fs::exists(data / "daily-ghost.json"));
    if (damaged) WriteFileText(data / "daily-ghost.json", "{\"format\":\"brimvault-daily-ghost\",\"version\":1,");
    // the next attempt, cut off while the ghost still runs beside it
    const auto recorded = Snapshots("--bot good --daily --seed 5 --seconds 16" + day + " --record " + file.string(), "");
    const auto replayed = Snapshots("--replay " + file.string(), "");
    const std::string text = ReadFileText(file);
    const nlohmann::json header = nlohmann::json::parse(text.substr(0, text.find('\n')));
    fs::remove_all(folder);
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(header["files"].contains("daily-ghost.json"), !damaged);
    EXPECT_EQ(header["refused"].dump().find("daily-ghost.json") != std::string::npos, damaged) << header["refused"];
    EXPECT_TRUE(header["files"].contains("daily-best.json"));
    nlohmann::json end = recorded.back();
    end.erase("bot");
    ASSERT_TRUE(end["run"]["daily"].get<bool>());
    EXPECT_EQ(end["ghost"].is_null(), damaged) << "the recorded attempt's ghost";
    EXPECT_GT(end["track"]["bestMarker"].get<double>(), 0);
    EXPECT_EQ(replayed.back()["ghost"], end["ghost"]);
    nlohmann::json played = replayed.back();
    if (damaged) {
      // kept aside in either folder, each log naming its own
      for (const nlohmann::json* log : {&end["log"], &played["log"]})
        EXPECT_NE(log->dump().find("daily ghost"), std::string::npos) << *log;
      end.erase("log");
      played.erase("log");
    }
    EXPECT_EQ(played, end);
  }
}

TEST(Replay, ASessionCutOffAtACheckpointPlaysBackThatFar) {
  Recording r;
  const std::string whole = ReadFileText(r.file);
  // the recording as a session cut off after frame 1999 left it: its events so far and a checkpoint
  constexpr uint64_t kCut = 2000;
  std::string cut;
  for (size_t at = 0; at < whole.size();) {
    const size_t end = whole.find('\n', at) + 1;
    const nlohmann::json line = nlohmann::json::parse(whole.substr(at, end - at));
    if (line.contains("f") && line["f"].get<uint64_t>() >= kCut) break;
    if (line.contains("mark") && line["mark"].get<uint64_t>() > kCut) break;
    cut += whole.substr(at, end - at);
    at = end;
  }
  uint64_t check = 14695981039346656037ull;
  for (const char c : cut) {
    check ^= static_cast<unsigned char>(c);
    check *= 1099511628211ull;
  }
  char mark[96];
  std::snprintf(mark, sizeof mark, "{\"mark\":%llu,\"check\":\"%016llx\"}\n", static_cast<unsigned long long>(kCut),
                static_cast<unsigned long long>(check));
  const fs::path cutFile = r.folder / "cut.replay";
  WriteFileText(cutFile, cut + mark);

  const HeadlessRun played = RunHeadless("--replay " + cutFile.string(), "");
  ASSERT_EQ(played.exitCode, 0) << played.err;
  EXPECT_NE(played.err.find("cut off"), std::string::npos) << played.err;
  const auto expected = Snapshots("--replay " + r.file.string() + " --frames " + std::to_string(kCut), "");
  const auto got = Snapshots("--replay " + cutFile.string(), "");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got.back()["frame"].get<uint64_t>(), kCut);
  EXPECT_EQ(got.back(), expected.back());
}

TEST(Replay, ADamagedOrForeignRecordingIsRefused) {
  Recording r;
  const std::string good = ReadFileText(r.file);
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  std::string flipped = good;
  flipped[flipped.find("\"touch\":[") + 12] ^= 1;  // one digit of a touch
  std::string foreign = good;
  foreign.insert(foreign.find("\"game\":\"") + 8, "an older ");  // another build's name
  // a header that would have a stored file written outside the data folder
  nlohmann::json header = nlohmann::json::parse(good.substr(0, good.find('\n')));
  header["files"]["../escape.json"] = "";
  const std::string escaping = Resealed(header.dump() + good.substr(good.find('\n')));
  const Case cases[] = {
      {"a changed touch", flipped, "damaged"},
      {"a stored file of another name", escaping, "a file the game does not keep"},
      {"another build", Resealed(foreign), "another version of the game"},
      {"another build, not resealed", foreign, "damaged"},
      {"empty", "", "cut short"},
  };
  for (const Case& c : cases) {
    WriteFileText(r.file, c.text);
    const HeadlessRun run = RunHeadless("--replay " + r.file.string(), "");
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.what;
  }
}

}  // namespace
