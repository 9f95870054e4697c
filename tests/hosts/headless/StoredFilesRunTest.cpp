// The real executable against tampered stored files, hostile recordings and a busy data
// folder: the game starts (or refuses with exit 2 and a message), never crashes, and never
// writes over a player's data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bot/Replay.h"
#include "bot/ReplayWriter.h"
#include "engine/storage/DataFolderLock.h"
#include "hosts/headless/HeadlessProcess.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string Deep(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Every checkpoint and the closing line made to fit what precedes them, as a writer of that
// text would make them.
std::string Resealed(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at) + 1;
    const std::string line = text.substr(at, end - at);
    at = end;
    if (line.rfind("{\"mark\":", 0) != 0 && line.rfind("{\"end\":", 0) != 0) {
      out += line;
      continue;
    }
    Json ending = Json::parse(line);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(bot::ReplayCheck(bot::kReplayCheckStart, out.data(), out.size())));
    ending["check"] = hex;
    out += ending.dump() + "\n";
  }
  return out;
}

// A stored file the game cannot read stops nothing: the start goes on with a fresh one and the
// file is kept aside, on every start.
TEST(StoredFilesRun, AStartWithATamperedStoredFileKeepsItAsideAndPlays) {
  const std::string deepSettings =
      R"({"format":"brimvault-settings","version":1,"floats":{},"strings":{},"ints":{"a":)" + Deep(30000) + "}}";
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"review.json", R"({"format":5})"},
      {"games-profile.json", R"({"format":5})"},
      {"settings.json", R"({"format":5})"},
      {"settings.json", deepSettings},
      {"games-profile.json", R"({"format":"brimvault-games-profile","version":1,"unlocks":0,"achievements":{},)"
                             R"("leaderboards":{"b":[{"score":1,"at":-9223372036854775808}]}})"},
      {"review.json", R"({"format":"brimvault-review","version":1,"answer":4294967299})"},
  };
  for (const auto& c : cases) {
    const TempFolder dir("tampered");
    WriteFileText(dir / c.file, c.text);
    for (int start = 0; start < 2; ++start) {
      const HeadlessRun r = RunHeadless("--seconds 1 --data-dir " + dir.path().string(), "");
      ASSERT_EQ(r.exitCode, 0) << c.file << " " << c.text.substr(0, 60) << ": " << r.err;
      ASSERT_EQ(r.snapshots.size(), 1u);
    }
    EXPECT_EQ(ReadFileText(dir / (std::string(c.file) + ".unreadable")), c.text) << c.file;
  }
}

struct Recorded {
  TempFolder folder{"stored-replay"};
  fs::path file = folder / "run.replay";
  std::string text;
  Recorded() {
    const HeadlessRun r = RunHeadless("--bot good --seed 2 --seconds 30 --record " + file.string(), "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    text = ReadFileText(file);
  }
  HeadlessRun Play(const std::string& recording, const std::string& more = "") {
    WriteFileText(folder / "played.replay", recording);
    return RunHeadless("--replay " + (folder / "played.replay").string() + more, "");
  }
};

TEST(StoredFilesRun, AHostileRecordingIsRefusedWithExitTwoAndAMessage) {
  Recorded rec;
  Json header = Json::parse(rec.text.substr(0, rec.text.find('\n')));
  const std::string rest = rec.text.substr(rec.text.find('\n'));
  const auto with = [&](const char* field, const Json& value) {
    Json h = header;
    h[field] = value;
    return Resealed(h.dump() + rest);
  };
  const std::string tooLong = [&] {
    // ten million and one frames declared by the closing line
    const size_t last = rec.text.rfind('\n', rec.text.size() - 2) + 1;
    return Resealed(rec.text.substr(0, last) + "{\"end\":10000001,\"check\":\"0\"}\n");
  }();
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"\"replay\":1", with("replay", 1), "not a Brimvault recording"},
      {"\"replay\":null", with("replay", nullptr), "not a Brimvault recording"},
      {"\"game\":7", with("game", 7), "another version"},
      {"\"width\":1e69", with("width", 1e69), "screen size"},
      {"deep settings", with("settings", R"({"format":"brimvault-settings","version":1,"ints":{"a":)" + Deep(30000) + "}}"), ""},
      {"ten million frames", tooLong, "declares 10000001 frames"},
  };
  for (const auto& c : cases) {
    const HeadlessRun r = rec.Play(c.text);
    if (std::string(c.what) == "deep settings") {
      // the settings it carries are refused as the game refuses them: it plays
      EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
      EXPECT_NE(r.out.find("nests deeper"), std::string::npos) << c.what;
      continue;
    }
    EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.find("--dt"), std::string::npos) << c.what << ": a replay takes no --dt";
    EXPECT_TRUE(r.out.empty()) << c.what;
  }
}

// A kill between the writes of a block leaves any prefix of the file: it plays to the last
// checkpoint before the cut, the same game as the whole recording that far.
TEST(StoredFilesRun, ARecordingCutInTheMiddleOfABlockPlaysToItsLastCheckpoint) {
  Recorded rec;
  for (const size_t at : {rec.text.size() / 3, rec.text.size() * 2 / 3, rec.text.size() - 20}) {
    const std::string cut = rec.text.substr(0, at);
    bot::Replay r;
    std::string error;
    ASSERT_TRUE(bot::Replay::Parse(cut, r, error)) << "cut at " << at << ": " << error;
    ASSERT_GT(r.frames, 0u);
    const HeadlessRun played = rec.Play(cut);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.err.find("cut off"), std::string::npos) << played.err;
    const HeadlessRun whole = rec.Play(rec.text, " --frames " + std::to_string(r.frames));
    ASSERT_EQ(whole.snapshots.size(), 1u) << whole.err;
    ASSERT_EQ(played.snapshots.size(), 1u);
    EXPECT_EQ(played.snapshots.back(), whole.snapshots.back()) << "cut at " << at;
  }
}

TEST(StoredFilesRun, AReplayNeverWritesIntoAFolderThatHoldsAPlayersData) {
  Recorded rec;  // it carries no stored files: it began on a fresh folder
  const TempFolder player("player");
  const std::string settings =
      R"({"format":"brimvault-settings","version":1,"ints":{"score":900},"floats":{},"strings":{}})";
  WriteFileText(player / "settings.json", settings);
  const HeadlessRun r = rec.Play(rec.text, " --data-dir " + player.path().string());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find("needs an empty --data-dir"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileText(player / "settings.json"), settings);
  EXPECT_EQ(std::distance(fs::directory_iterator(player.path()), fs::directory_iterator()), 1);
}

// Two processes on one data folder would each write over the other's progress: the second is
// told the folder is in use, and the first's files are untouched.
TEST(StoredFilesRun, ASecondProcessOnADataFolderInUseIsRefused) {
  const TempFolder dir("busy");
  std::string why;
  std::optional<engine::DataFolderLock> held = engine::DataFolderLock::Take(dir.path().string(), why);
  ASSERT_TRUE(held) << why;
  const HeadlessRun busy = RunHeadlessWith("--seconds 1 --data-dir " + dir.path().string());
  EXPECT_EQ(busy.exitCode, 2);
  EXPECT_NE(busy.err.find("in use by another process"), std::string::npos) << busy.err;
  EXPECT_TRUE(fs::is_empty(dir.path())) << "the refused run wrote nothing";
  // in one process too, a second hold is refused, and the folder is free once let go
  EXPECT_FALSE(engine::DataFolderLock::Take(dir.path().string(), why));
  held.reset();
  const HeadlessRun free = RunHeadlessWith("--seconds 1 --data-dir " + dir.path().string());
  EXPECT_EQ(free.exitCode, 0) << free.err;
}

}  // namespace
