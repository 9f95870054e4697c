// A recording as the file holds it while the session goes on: at every checkpoint it plays back
// that far, cut anywhere else or changed it is refused, and the size cap never leaves half a frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bot/Replay.h"
#include "bot/ReplayWriter.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {

engine::Touch Finger(int id, float x, float y, engine::TouchPhase phase) {
  engine::Touch t;
  t.fingerId = id;
  t.position = {x, y};
  t.phase = phase;
  return t;
}

struct Session {
  fs::path folder = fs::temp_directory_path() / ("brimvault-writer-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = folder / "run.replay";
  fs::path copy = folder / "copy.replay";
  bot::ReplayWriter writer;
  Session() {
    fs::create_directories(folder);
    bot::Replay header;
    header.seed = 77;
    std::string error;
    EXPECT_TRUE(writer.Open(file.string(), header, error)) << error;
  }
  ~Session() { fs::remove_all(folder); }

  // a frame of play: its time (none for the first, as in a browser), and a swipe now and then
  void Frame(uint64_t f) {
    if (f < 2) writer.Time(f, f == 0 ? 0.0 : 1.0 / 60);
    if (f % 7 == 0) writer.Touch(f, Finger(0, 540, 900, engine::TouchPhase::Began));
    if (f % 7 == 1) writer.Touch(f, Finger(0, 540, 1010, engine::TouchPhase::Ended));
    if (f % 11 == 0) writer.Key(f, engine::Key::Left);
  }

  // what a player of the file would get, read from a copy of it as it stands now
  bool ReadNow(bot::Replay& out, std::string& error, const std::string* text = nullptr) {
    WriteFileText(copy, text ? *text : ReadFileText(file));
    return bot::Replay::Read(copy.string(), out, error);
  }
};

std::vector<size_t> CheckpointEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t at = text.find("{\"mark\":"); at != std::string::npos; at = text.find("{\"mark\":", at + 1))
    ends.push_back(text.find('\n', at) + 1);
  return ends;
}

TEST(ReplayWriter, AtEachCheckpointTheFileAsItStandsPlaysThatFar) {
  Session s;
  bot::Replay r;
  std::string error;
  ASSERT_TRUE(s.ReadNow(r, error)) << "just opened: " << error;
  EXPECT_EQ(r.frames, 0u);
  EXPECT_EQ(r.seed, 77u);

  uint64_t f = 0;
  size_t flushes = 0;
  for (const uint64_t flushAt : {30u, 31u, 90u}) {
    for (; f < flushAt; ++f) s.Frame(f);
    // before the flush the file still holds the last checkpoint's frames
    ASSERT_TRUE(s.ReadNow(r, error)) << error;
    const uint64_t before = r.frames;
    EXPECT_LT(before, flushAt);
    // a press between frames belongs to the next frame, and waits for the checkpoint after it
    s.writer.Press(f, "btnPause");
    ASSERT_TRUE(s.writer.Flush(f));
    ASSERT_TRUE(s.ReadNow(r, error)) << "flushed at " << f << ": " << error;
    EXPECT_EQ(r.frames, f);
    EXPECT_FALSE(r.closed);
    EXPECT_LT(r.events.back().frame, f);
    size_t presses = 0;
    for (const bot::ReplayEvent& e : r.events) presses += e.kind == bot::ReplayEvent::Kind::Press;
    EXPECT_EQ(presses, flushes) << "the presses of the frames before";
    ++flushes;
  }
  for (; f < 120; ++f) s.Frame(f);
  ASSERT_TRUE(s.writer.Close(f));
  const std::string whole = ReadFileText(s.file);
  ASSERT_TRUE(s.ReadNow(r, error)) << error;
  EXPECT_TRUE(r.closed);
  EXPECT_EQ(r.frames, 120u);
  size_t presses = 0;
  for (const bot::ReplayEvent& e : r.events) presses += e.kind == bot::ReplayEvent::Kind::Press;
  EXPECT_EQ(presses, 3u) << "each held-back press is in the file after its checkpoint";

  // the closed file cut at each of its checkpoints: the events before it, nothing after
  const std::vector<size_t> ends = CheckpointEnds(whole);
  ASSERT_EQ(ends.size(), 4u);  // the one at the start, then the three flushes
  for (const size_t end : ends) {
    const std::string cut = whole.substr(0, end);
    bot::Replay part;
    ASSERT_TRUE(s.ReadNow(part, error, &cut)) << "cut at byte " << end << ": " << error;
    size_t expected = 0;
    for (const bot::ReplayEvent& e : r.events) expected += e.frame < part.frames;
    EXPECT_EQ(part.events.size(), expected);
  }
}

// A file cut anywhere (a kill between the writes of a block leaves any prefix of it) plays to
// its last whole checkpoint; a changed one, or one that goes on where no cut could leave it, is
// refused.
TEST(ReplayWriter, CutAnywhereTheRecordingPlaysToItsLastCheckpointAndChangedItIsRefused) {
  Session s;
  for (uint64_t f = 0; f < 60; ++f) {
    s.Frame(f);
    if (f == 20 || f == 40) s.writer.Flush(f + 1);
  }
  ASSERT_TRUE(s.writer.Flush(60));
  const std::string text = ReadFileText(s.file);
  const std::vector<size_t> ends = CheckpointEnds(text);
  ASSERT_EQ(ends.size(), 4u);
  const size_t second = ends[1];

  const struct {
    const char* what;
    std::string text;
    uint64_t frames;
  } cuts[] = {
      {"in the middle of a line after a checkpoint", text.substr(0, second + 9), 21},
      {"at the end of an event's line", text.substr(0, text.rfind('\n', ends[2] - 2) + 1), 21},
      {"inside a checkpoint's line", text.substr(0, second - 5), 0},
  };
  for (const auto& c : cuts) {
    bot::Replay r;
    std::string error;
    ASSERT_TRUE(s.ReadNow(r, error, &c.text)) << c.what << ": " << error;
    EXPECT_FALSE(r.closed) << c.what;
    EXPECT_EQ(r.frames, c.frames) << c.what;
    for (const bot::ReplayEvent& e : r.events) EXPECT_LT(e.frame, c.frames) << c.what;
  }

  std::string flipped = text;  // a digit of a touch before the second checkpoint
  flipped[text.rfind("\"touch\":[", second) + 12] ^= 1;
  // the same, with the last checkpoint made to fit: the earlier checkpoint still sees it
  std::string resealed = flipped.substr(0, ends[2]);
  {
    uint64_t check = bot::ReplayCheck(bot::kReplayCheckStart, resealed.data(), resealed.size());
    char line[96];
    std::snprintf(line, sizeof line, "{\"mark\":60,\"check\":\"%016llx\"}\n", static_cast<unsigned long long>(check));
    resealed += line;
  }
  std::string changedTail = text.substr(0, second);  // the checkpoint's own check changed, then a cut
  changedTail[second - 4] ^= 1;
  changedTail += "{\"f\":21,";
  // more after the lines a block could hold: not a cut, something else was appended
  const std::string longTail =
      text.substr(0, ends[2]) + std::string(bot::ReplayWriter::kBlockBytes + 2 * bot::ReplayWriter::kFrameRoom, ' ') + "\n";
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } refused[] = {
      {"a changed touch", flipped, "damaged"},
      {"a changed touch under a resealed end", resealed, "damaged"},
      {"a changed checkpoint, then a cut", changedTail, "damaged"},
      {"a line that is not JSON after the checkpoint", text.substr(0, ends[2]) + "{nope\n{\"f\":3", "damaged"},
      {"more than a block after the checkpoint", longTail, "cut short"},
      {"empty", "", "cut short"},
      {"inside the first checkpoint", text.substr(0, text.find('\n') + 1 + 5), "cut short"},
  };
  for (const auto& c : refused) {
    bot::Replay r;
    std::string error;
    EXPECT_FALSE(s.ReadNow(r, error, &c.text)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ReplayWriter, ALongSessionReachesTheFileInBlocksEachEndingInACheckpoint) {
  Session s;
  uint64_t f = 0;
  bot::Replay r;
  std::string error;
  // every frame with its own time, as a browser's frames come: the block fills
  while (s.writer.bytes() < 3 * bot::ReplayWriter::kBlockBytes) {
    s.writer.Time(f, 1.0 / 60 + static_cast<double>(f % 5) * 1e-4);
    s.Frame(f);
    ++f;
  }
  ASSERT_TRUE(s.ReadNow(r, error)) << error;
  EXPECT_GT(r.frames, f / 2) << "the file holds the blocks written so far";
  EXPECT_LT(r.frames, f);
  EXPECT_GE(ReadFileText(s.file).size(), 2 * bot::ReplayWriter::kBlockBytes);
}

TEST(ReplayWriter, TheSizeCapEndsTheRecordingBeforeTheFrameThatDidNotFit) {
  Session s;
  s.writer.maxBytes = 3000;
  uint64_t f = 0;
  for (; f < 400; ++f) {
    s.writer.Time(f, 1.0 / 60);
    // ten fingers: a frame too large to fit in what is left
    for (int k = 0; k < 10; ++k) s.writer.Touch(f, Finger(k, 100.f * k, 500, engine::TouchPhase::Moved));
  }
  EXPECT_TRUE(s.writer.full());
  ASSERT_TRUE(s.writer.Flush(f));
  bot::Replay r;
  std::string error;
  ASSERT_TRUE(s.ReadNow(r, error)) << "flushed when full: " << error;
  const uint64_t kept = r.frames;
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, f);
  EXPECT_EQ(r.events.size(), kept * 11) << "only whole frames";

  ASSERT_TRUE(s.writer.Close(f));
  ASSERT_TRUE(s.ReadNow(r, error)) << "closed when full: " << error;
  EXPECT_EQ(r.frames, kept);
  EXPECT_EQ(r.events.size(), kept * 11);
  EXPECT_LT(ReadFileText(s.file).size(), 3000u + 200u);
}

TEST(ReplayWriter, APressForAFrameThatNeverRanIsLeftOutOfTheClosedRecording) {
  Session s;
  for (uint64_t f = 0; f < 10; ++f) s.Frame(f);
  s.writer.Press(10, "btnPlay");  // pressed as the session ended
  ASSERT_TRUE(s.writer.Close(10));
  bot::Replay r;
  std::string error;
  ASSERT_TRUE(s.ReadNow(r, error)) << error;
  EXPECT_EQ(r.frames, 10u);
  for (const bot::ReplayEvent& e : r.events) EXPECT_NE(e.kind, bot::ReplayEvent::Kind::Press);
}

}  // namespace
