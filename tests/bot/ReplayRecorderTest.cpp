// Where recordings go: the newest few, within a size, and the next one's name after them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bot/ReplayRecorder.h"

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

}  // namespace
