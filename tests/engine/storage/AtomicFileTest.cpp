#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::AtomicFile;

namespace {

// Only a regular file within the limit is read; anything else is refused at once, so a named
// pipe cannot block a read and a device cannot make it endless.
TEST(AtomicFile, ReadsOnlyARegularFileWithinTheLimit) {
  TempFolder dir("atomic");
  std::ofstream(dir / "ten") << "0123456789";
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const struct {
    std::string path;
    std::size_t limit;
    const char* read;  // nullptr: refused
    const char* why;
  } cases[] = {
      {(dir / "ten").string(), 10, "0123456789", ""},
      {(dir / "ten").string(), 9, nullptr, "larger than 9 bytes"},
      {(dir / "pipe").string(), 100, nullptr, "it is a named pipe, not a file"},
      {(dir / "folder").string(), 100, nullptr, "it is a folder, not a file"},
      {"/dev/zero", 100, nullptr, "it is a device, not a file"},
      {(dir / "absent").string(), 100, nullptr, "cannot open it"},
  };
  for (const auto& c : cases) {
    std::string why;
    const auto got = AtomicFile::Read(c.path, c.limit, &why);
    if (c.read) {
      EXPECT_EQ(got.value_or("(refused: " + why + ")"), c.read) << c.path;
    } else {
      EXPECT_FALSE(got.has_value()) << c.path;
      EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
    }
  }
}

TEST(AtomicFile, AFailedWriteLeavesNoTemporaryFileAndTheTargetAsItWas) {
  TempFolder dir("atomic");
  fs::create_directory(dir / "adir");  // a rename over a folder fails
  std::string error;
  EXPECT_FALSE(AtomicFile::Write((dir / "adir").string(), "bytes", &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "adir.tmp"));
  EXPECT_TRUE(fs::is_directory(dir / "adir"));
}

TEST(AtomicFile, OnlyALeftoverTemporaryFileOfOurOwnIsRemoved) {
  TempFolder dir("atomic");
  const std::string file = (dir / "settings.json").string();
  EXPECT_FALSE(AtomicFile::RemoveLeftoverTemp(file));  // none there
  std::ofstream(file + ".tmp") << "half";
  std::ofstream(file) << "whole";
  EXPECT_TRUE(AtomicFile::RemoveLeftoverTemp(file));
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  EXPECT_EQ(AtomicFile::Read(file).value_or(""), "whole");
  fs::create_directory(file + ".tmp");  // not a file a write of ours leaves
  EXPECT_FALSE(AtomicFile::RemoveLeftoverTemp(file));
  EXPECT_TRUE(fs::is_directory(file + ".tmp"));
}

}  // namespace
