#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Any file in the folder that is not one of the given names: a temporary file left behind.
std::vector<std::string> Others(const fs::path& dir, std::initializer_list<const char*> expected) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
  }
  return others;
}

// A write over anything but a regular file is refused before it starts: a rename would put a
// regular file in place of a device or a named pipe (even one reached through a link).
TEST(AtomicFile, AWriteOverAnythingButAFileIsRefusedAndLeavesItAsItWas) {
  TempFolder dir("atomic");
  fs::create_directory(dir / "adir");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir / "null");
  const struct {
    const char* name;
    const char* why;
    bool (*still)(const fs::path&);
  } cases[] = {
      {"adir", "is a folder, not a file", [](const fs::path& p) { return fs::is_directory(p); }},
      {"pipe", "is a named pipe, not a file", [](const fs::path& p) { return fs::is_fifo(p); }},
      {"null", "is a device, not a file",
       [](const fs::path& p) { return fs::is_symlink(p) && fs::is_character_file(p); }},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AtomicFile::Write((dir / c.name).string(), "bytes", &error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(c.still(dir / c.name)) << c.name << " was replaced";
  }
  EXPECT_EQ(Others(dir.path(), {"adir", "pipe", "null"}), std::vector<std::string>{}) << "a temporary file is left";
}

// Two processes writing one file each use a temporary file of their own, and a start removes
// the leftovers of this process and of processes that are gone (and the fixed name of earlier
// builds), never the write in progress of another live one.
TEST(AtomicFile, ALeftoverTemporaryFileIsRemovedUnlessALiveProcessIsWritingIt) {
  TempFolder dir("atomic");
  const std::string file = (dir / "settings.json").string();
  EXPECT_FALSE(AtomicFile::RemoveLeftoverTemp(file));  // none there
  std::ofstream(file) << "whole";
  // a process that is gone (ended and reaped), and one that lives until it is told to end
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const pid_t live = ::fork();
  if (live == 0) {
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(live, 0);
  const auto temp = [&](pid_t pid) { return file + ".tmp-" + std::to_string(pid) + "-3"; };
  for (const std::string& name : {file + ".tmp", temp(::getpid()), temp(gone), temp(live), file + ".tmp-x-1",
                                  file + ".tmpfile"})
    std::ofstream(name) << "half";
  EXPECT_TRUE(AtomicFile::RemoveLeftoverTemp(file));
  ::kill(live, SIGKILL);
  ::waitpid(live, nullptr, 0);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  EXPECT_FALSE(fs::exists(temp(::getpid())));
  EXPECT_FALSE(fs::exists(temp(gone)));
  EXPECT_TRUE(fs::exists(temp(live))) << "a live process's write in progress";
  EXPECT_TRUE(fs::exists(file + ".tmp-x-1")) << "not a name of ours";
  EXPECT_TRUE(fs::exists(file + ".tmpfile"));
  EXPECT_EQ(AtomicFile::Read(file).value_or(""), "whole");
  fs::remove(temp(live));
  fs::create_directory(file + ".tmp");  // not a file a write of ours leaves
  EXPECT_FALSE(AtomicFile::RemoveLeftoverTemp(file));
  EXPECT_TRUE(fs::is_directory(file + ".tmp"));
}

// A write cut short leaves its temporary file under a name of its own; the next write does not
// trip over it, and a failed write removes its own.
TEST(AtomicFile, EachWriteHasATemporaryFileOfItsOwn) {
  TempFolder dir("atomic");
  const std::string file = (dir / "review.json").string();
  std::string error;
  EXPECT_FALSE(AtomicFile::WriteUntil(file, "first", AtomicFile::Step::WriteAll, &error));
  EXPECT_TRUE(AtomicFile::Write(file, "second", &error)) << error;
  EXPECT_EQ(AtomicFile::Read(file).value_or(""), "second");
  EXPECT_EQ(Others(dir.path(), {"review.json"}).size(), 1u) << "the cut write's file, nothing of the whole one";
}

}  // namespace
