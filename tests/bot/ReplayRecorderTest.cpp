// Where recordings go: the newest few, within a size, and the next one's name after them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bot/Replay.h"
#include "bot/ReplayPlayer.h"
#include "bot/ReplayRecorder.h"
#include "engine/core/World.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/PlatformServices.h"
#include "support/FileText.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

TEST(ReplayRecorder, NextPathKeepsTheNewestWithinTheCountAndTheSize) {
  struct Case {
    const char* what;
    int keep;
    uint64_t totalBytes;
    std::vector<size_t> sizes;  // oldest first
    size_t kept;                // how many of the newest stay
  };
  // The count includes the recording about to be made, so keep 5 leaves room for four old ones.
  // For the size, the new file may take half the cap: of 1000 bytes the old ones may hold 500,
  // which one file of 300 fits and two do not, nor a single one of 600.
  const Case cases[] = {
      {"seven small ones, five kept in all", 5, 32u << 20, {10, 10, 10, 10, 10, 10, 10}, 4},
      {"fewer than the count: all stay", 5, 32u << 20, {10, 10}, 2},
      {"large ones: the new one may take half the cap", 5, 1000, {300, 300, 300}, 1},
      {"one larger than half the cap goes", 5, 1000, {600}, 0},
  };
  for (const Case& c : cases) {
    const fs::path data = fs::temp_directory_path() / ("brimvault-next-" + std::to_string(::getpid()));
    // The folder name depends on the process id alone, so anything left under it would be counted
    // among this case's recordings.
    fs::remove_all(data);
    fs::create_directories(data / "replays");
    std::vector<std::string> names;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      // The index is the last digit before the extension, so name order is age order for up to ten
      // files.
      names.push_back("20200101-000000-00" + std::to_string(i) + ".replay");
      std::ofstream(data / "replays" / names.back()) << std::string(c.sizes[i], 'x');
    }
    std::ofstream(data / "replays" / "notes.txt") << "not a recording";

    const std::string next = bot::ReplayRecorder::NextPath(data.string(), c.keep, c.totalBytes);
    ASSERT_FALSE(next.empty()) << c.what;
    EXPECT_EQ(fs::path(next).parent_path(), data / "replays") << c.what;
    EXPECT_EQ(fs::path(next).extension(), ".replay") << c.what;
    EXPECT_GT(fs::path(next).filename().string(), names.back()) << c.what << ": the new one sorts newest";
    // With seven files and four kept, i + 4 >= 7 holds from index 3 on: the first three must be
    // gone and the last four still there.
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(fs::exists(data / "replays" / names[i]), i + c.kept >= names.size()) << c.what << ": " << names[i];
    EXPECT_TRUE(fs::exists(data / "replays" / "notes.txt")) << c.what;
    fs::remove_all(data);
  }
  EXPECT_EQ(bot::ReplayRecorder::NextPath(""), "") << "no data folder, no recording";
}

// A world on a data folder, as a host makes it before the scene is built.
struct Host {
  TempFolder folder{"recorder"};
  std::optional<engine::World> world;
  std::string recording = (folder / "session.replay").string();
  void Make() {
    engine::WorldConfig c = QuietWorld();
    c.dataDir = (folder / "data").string();
    world.emplace(c);
  }
  Host() { fs::create_directories(folder / "data"); }
};

// The stored files go into the header as the game reads them, within its own caps: one the
// game refuses is named, never copied (nor read, when it is too large), so no stored file can
// take a recording's room or the memory of its recorder.
TEST(ReplayRecorder, AStoredFileTheGameRefusesIsNamedAsRefusedNotCopied) {
  Host h;
  const fs::path data = h.folder / "data";
  // a missions file far beyond the game's cap, sparse so it costs no disk
  { std::ofstream(data / "Brimvault.dat").close(); }
  fs::resize_file(data / "Brimvault.dat", 300u << 20);
  WriteFileText(data / "review.json", R"({"format":"brimvault-review","version":1,"answer":4294967297})");
  const std::string profile = R"({"format":"brimvault-games-profile","version":1,"unlocks":0,"achievements":{},"leaderboards":{}})";
  WriteFileText(data / "games-profile.json", profile);
  h.Make();
  bot::ReplayRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(*h.world, 3, h.recording, error)) << error;
  ASSERT_TRUE(recorder.Finish());
  EXPECT_LT(fs::file_size(h.recording), 4096u);
  bot::Replay r;
  ASSERT_TRUE(bot::Replay::Read(h.recording, r, error)) << error;
  EXPECT_EQ(r.refused, (std::vector<std::string>{"Brimvault.dat", "review.json"}));
  EXPECT_TRUE(r.missions.empty());
  ASSERT_EQ(r.files.size(), 1u);
  EXPECT_EQ(r.files[0], std::make_pair(std::string("games-profile.json"), profile));

  // played back, the refused ones are files the game refuses alike
  TempFolder played("recorder-played");
  ASSERT_TRUE(bot::ReplayPlayer(r).PrepareDataDir(played.path().string(), error)) << error;
  engine::WorldConfig c = QuietWorld();
  c.dataDir = played.path().string();
  engine::World replayed(c);
  engine::LocalReviewService& review = *replayed.Get<engine::PlatformServices>().localReview();
  EXPECT_EQ(review.storedAnswer(), -1);
  EXPECT_TRUE(fs::exists(played / "review.json.unreadable"));
  EXPECT_TRUE(ReadFileText(played / "Brimvault.dat") == bot::ReplayPlayer::kRefusedStandIn);
}

TEST(ReplayRecorder, StoredFilesLargerThanARecordingHoldsRecordNothing) {
  Host h;
  h.Make();
  for (int i = 0; i < 200; ++i) h.world->settings().SetInt("key" + std::to_string(i), i);
  bot::ReplayRecorder recorder;
  recorder.file().maxBytes = 2000;
  std::string error;
  EXPECT_FALSE(recorder.Start(*h.world, 3, h.recording, error));
  EXPECT_NE(error.find("more than a recording holds"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(h.recording));
}

// A checkpoint every few seconds of play, however little the player did: a session killed
// without notice keeps all but its last seconds.
TEST(ReplayRecorder, ACheckpointComesEveryFewSecondsOfPlay) {
  Host h;
  h.Make();
  bot::ReplayRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(*h.world, 3, h.recording, error)) << error;
  const fs::path copy = h.folder / "copy.replay";
  const struct {
    double seconds;  // of play so far, at 60 frames a second
    uint64_t frames;  // the last checkpoint's
  } cases[] = {{4.9, 0}, {5.1, 300}, {12, 600}, {600, 35700}};
  uint64_t done = 0;
  for (const auto& c : cases) {
    for (; done < static_cast<uint64_t>(c.seconds * 60); ++done) recorder.Capture(h.world->input(), 1.0 / 60);
    WriteFileText(copy, ReadFileText(h.recording));  // what a kill right now leaves
    bot::Replay r;
    ASSERT_TRUE(bot::Replay::Read(copy.string(), r, error)) << error;
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.frames, c.frames) << c.seconds << " s";
  }
}

}  // namespace
