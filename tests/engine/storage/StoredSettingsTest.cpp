#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredSettings.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::StoredSettings;

namespace {

struct TempDir : TempFolder {
  TempDir() : TempFolder("settings") {}
  std::string File(const char* name) const { return (path() / name).string(); }
};

engine::Log QuietLog() {
  engine::Log log;
  log.echoToStderr = false;
  return log;
}

TEST(StoredSettings, AbsentKeysReadZeroAndTypedValuesSurviveARestart) {
  TempDir dir;
  engine::Log log = QuietLog();
  {
    StoredSettings s(dir.File("settings.json"), log);
    EXPECT_FALSE(s.HasKey("score"));
    EXPECT_EQ(s.GetInt("score"), 0);
    EXPECT_EQ(s.GetFloat("Music Volume"), 0.0f);
    s.SetInt("score", 150);
    s.SetFloat("Music Volume", 0.35f);
    s.SetString("name", "Brim \"vault\"\n");
  }
  StoredSettings again(dir.File("settings.json"), log);
  EXPECT_TRUE(again.HasKey("score"));
  EXPECT_EQ(again.GetInt("score"), 150);
  EXPECT_EQ(again.GetFloat("Music Volume"), 0.35f);
  EXPECT_EQ(again.GetString("name"), "Brim \"vault\"\n");
  EXPECT_EQ(again.GetInt("Music Volume"), 0) << "a float key does not read as an integer";
  EXPECT_TRUE(log.Lines().empty());
}

// A crash after any step of a write leaves either the old store or the new one, never a
// broken one.
TEST(StoredSettings, ACrashAtAnyPointOfAWriteKeepsTheOldOrTheNewStore) {
  using Step = AtomicFile::Step;
  const struct {
    Step stopAfter;
    int expectScore;
  } cases[] = {{Step::OpenTemp, 1}, {Step::WriteHalf, 1}, {Step::WriteAll, 1},
               {Step::SyncTemp, 1}, {Step::Rename, 2},    {Step::SyncFolder, 2}};
  for (const auto& c : cases) {
    TempDir dir;
    engine::Log log = QuietLog();
    const std::string file = dir.File("settings.json");
    {
      StoredSettings s(file, log);
      s.SetInt("score", 1);
    }
    std::map<std::string, StoredSettings::Value, std::less<>> next{{"score", 2}};
    std::string error;
    AtomicFile::WriteUntil(file, StoredSettings::Serialize(next), c.stopAfter, &error);
    StoredSettings reopened(file, log);
    EXPECT_EQ(reopened.GetInt("score"), c.expectScore) << static_cast<int>(c.stopAfter);
    EXPECT_TRUE(log.Lines().empty()) << static_cast<int>(c.stopAfter) << ": " << log.Lines().front().text;
  }
}

TEST(StoredSettings, UnreadableStoreIsKeptAsideLoggedAndReplacedByAnEmptyOne) {
  const char* broken[] = {"{\"format\":\"brimvault-settings\",\"ints\":{\"score\":", "not json at all",
                          "{\"format\":\"other\",\"ints\":{},\"floats\":{},\"strings\":{}}",
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":\"x\"},\"floats\":{},\"strings\":{}}"};
  for (const char* text : broken) {
    TempDir dir;
    engine::Log log = QuietLog();
    const std::string file = dir.File("settings.json");
    std::ofstream(file) << text;
    StoredSettings s(file, log);
    EXPECT_EQ(s.GetInt("score"), 0) << text;
    ASSERT_TRUE(log.Contains("kept aside")) << text;
    EXPECT_EQ(AtomicFile::Read(file + ".unreadable").value_or(""), text);
    s.SetInt("score", 5);  // the fresh store writes a new file, the old one stays aside
    EXPECT_EQ(AtomicFile::Read(file + ".unreadable").value_or(""), text);
  }
}

TEST(StoredSettings, KeptAsideFilesNeverOverwriteEachOther) {
  TempDir dir;
  engine::Log log = QuietLog();
  const std::string file = dir.File("settings.json");
  for (const char* text : {"first", "second"}) {
    std::ofstream(file) << text;
    StoredSettings s(file, log);
  }
  EXPECT_EQ(AtomicFile::Read(file + ".unreadable").value_or(""), "first");
  EXPECT_EQ(AtomicFile::Read(file + ".unreadable-2").value_or(""), "second");
}

TEST(StoredSettings, InMemoryStoreWritesNothing) {
  engine::Log log = QuietLog();
  StoredSettings s("", log);
  s.SetInt("a", 1);
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
