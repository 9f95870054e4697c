/*
 * Runs the settings store against real files in a temporary folder and checks what a later launch
 * would find. The usual path is to build a store on a path, change it, and then construct another
 * store on the same path, which plays the next start and can know only what reached the file.
 * AtomicFile is used beside the store to cut a write short, to replace the file unnoticed, or to
 * read back what was kept aside. The log is the second witness: it stays empty when a file was
 * accepted and names the reason when it was not.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cmath>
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

// A folder of its own for each test or case. File only builds the full path and creates nothing,
// so a store opened on it first meets an absent file.
struct TempDir : TempFolder {
  TempDir() : TempFolder("settings") {}
  std::string File(const char* name) const { return (path() / name).string(); }
};

// With echo off, the complaints these tests provoke stay out of the test output but can still be
// looked up in the log.
engine::Log QuietLog() {
  engine::Log log;
  log.echoToStderr = false;
  return log;
}

// The first store lives in an inner block and is gone before the second is built, so the second
// can only answer from the file.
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
    // Quotes and a newline have to be escaped in JSON, so this value shows that escaping is undone
    // on reading.
    s.SetString("name", "Brim \"vault\"\n");
  }
  StoredSettings again(dir.File("settings.json"), log);
  EXPECT_TRUE(again.HasKey("score"));
  EXPECT_EQ(again.GetInt("score"), 150);
  // Compared exactly: the decimal text in the file must have enough digits to give back the same
  // float.
  EXPECT_EQ(again.GetFloat("Music Volume"), 0.35f);
  EXPECT_EQ(again.GetString("name"), "Brim \"vault\"\n");
  EXPECT_EQ(again.GetInt("Music Volume"), 0) << "a float key does not read as an integer";
  // Reading an absent key, or a key of another kind, is ordinary use and leaves no line in the
  // log.
  EXPECT_TRUE(log.Lines().empty());
}

// A crash after any step of a write leaves either the old store or the new one, never a
// broken one.
TEST(StoredSettings, ACrashAtAnyPointOfAWriteKeepsTheOldOrTheNewStore) {
  using Step = AtomicFile::Step;
  // Rename is the turning point: a stop at any step up to SyncTemp leaves score 1 in place, and
  // from Rename on the file holds score 2.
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
      // Written through at once, so the old store is on disk before the interrupted write begins.
      s.SetInt("score", 1);
    }
    std::map<std::string, StoredSettings::Value, std::less<>> next{{"score", 2}};
    std::string error;
    // Leaves the folder as a crash after that step would. The outcome is judged by reopening the
    // store, so neither the return value nor the error is looked at.
    AtomicFile::WriteUntil(file, StoredSettings::Serialize(next), c.stopAfter, &error);
    StoredSettings reopened(file, log);
    EXPECT_EQ(reopened.GetInt("score"), c.expectScore) << static_cast<int>(c.stopAfter);
    // A half-written temporary file must not be taken for a damaged store. Calling front() on the
    // lines is sound here because the message is built only when the check fails, and then there
    // is at least one line.
    EXPECT_TRUE(log.Lines().empty()) << static_cast<int>(c.stopAfter) << ": " << log.Lines().front().text;
  }
}

TEST(StoredSettings, UnreadableStoreIsKeptAsideLoggedAndReplacedByAnEmptyOne) {
  // Cut to 32 bits, 18446744073709551615 would be -1 and 18446744071562067968 would be
  // -2147483648. The two numbers after them lie one past either end of the int range, and 1e39 is
  // past the largest float.
  const char* broken[] = {"{\"format\":\"brimvault-settings\",\"ints\":{\"score\":", "not json at all",
                          "{\"format\":\"other\",\"ints\":{},\"floats\":{},\"strings\":{}}",
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":\"x\"},\"floats\":{},\"strings\":{}}",
                          // values their kind cannot hold: never read as some other value
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":18446744073709551615},\"floats\":{},\"strings\":{}}",
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":18446744071562067968},\"floats\":{},\"strings\":{}}",
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":2147483648},\"floats\":{},\"strings\":{}}",
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":-2147483649},\"floats\":{},\"strings\":{}}",
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":1},\"floats\":{\"f\":1e39},\"strings\":{}}",
                          "{\"format\":\"brimvault-settings\",\"ints\":{\"score\":1},\"floats\":{\"f\":null},\"strings\":{}}"};
  for (const char* text : broken) {
    TempDir dir;
    engine::Log log = QuietLog();
    const std::string file = dir.File("settings.json");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(file) << text;
    StoredSettings s(file, log);
    EXPECT_EQ(s.GetInt("score"), 0) << text;
    ASSERT_TRUE(log.Contains("kept aside")) << text;
    // The text must survive unchanged, so that nothing the player had is lost with the refusal.
    EXPECT_EQ(AtomicFile::Read(file + ".unreadable").value_or(""), text);
    s.SetInt("score", 5);  // the fresh store writes a new file, the old one stays aside
    EXPECT_EQ(AtomicFile::Read(file + ".unreadable").value_or(""), text);
  }
}

// Uses the outermost values the setters can be given, to show that the reader's range checks do
// not cut off the limits themselves.
TEST(StoredSettings, TheFullRangeOfEachKindSurvivesARestart) {
  TempDir dir;
  engine::Log log = QuietLog();
  const std::string file = dir.File("settings.json");
  {
    StoredSettings s(file, log);
    s.SetInt("low", INT32_MIN);
    s.SetInt("high", INT32_MAX);
    s.SetFloat("big", FLT_MAX);
    s.SetFloat("tiny", -FLT_MIN);
  }
  StoredSettings again(file, log);
  EXPECT_EQ(again.GetInt("low"), INT32_MIN);
  EXPECT_EQ(again.GetInt("high"), INT32_MAX);
  EXPECT_EQ(again.GetFloat("big"), FLT_MAX);
  EXPECT_EQ(again.GetFloat("tiny"), -FLT_MIN);
  EXPECT_TRUE(log.Lines().empty());
}

// A float JSON cannot hold would be written as null, and the next launch would find the whole
// store unreadable: the value is refused and the store stays as it was.
TEST(StoredSettings, AValueTheFileCannotHoldIsRefusedAndTheStoreStaysReadable) {
  for (float bad : {INFINITY, -INFINITY, NAN}) {
    TempDir dir;
    engine::Log log = QuietLog();
    const std::string file = dir.File("settings.json");
    {
      StoredSettings s(file, log);
      s.SetInt("score", 120);
      s.SetFloat("Music Volume", 0.5f);
      // Set over a good value on purpose: the refusal must leave 0.5 in place, neither clearing
      // the key nor storing the bad number.
      s.SetFloat("Music Volume", bad);
      EXPECT_EQ(s.GetFloat("Music Volume"), 0.5f) << bad;
      // A later good change is saved after the refusal, so a bad float that had slipped into
      // memory would reach the file here.
      s.SetInt("score", 121);
    }
    EXPECT_TRUE(log.Contains("not a finite number")) << bad;
    // A separate log, because the first already holds the refusal and this one must show whether
    // the file itself was accepted.
    engine::Log next = QuietLog();
    StoredSettings again(file, next);
    EXPECT_EQ(again.GetInt("score"), 121) << bad;
    EXPECT_EQ(again.GetFloat("Music Volume"), 0.5f) << bad;
    EXPECT_FALSE(next.Contains("kept aside")) << bad;
  }
}

TEST(StoredSettings, WhatIsNotAFileOfSettingsSizeIsKeptAsideWithoutBeingRead) {
  const struct {
    const char* what;
    const char* reason;
    // Puts the odd thing at the path. It returns void because a fatal gtest assertion, as in the
    // pipe case, needs that; such a failure leaves only the helper, not the test.
    void (*make)(const std::string& path);
  } cases[] = {
      {"a named pipe", "a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", "a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a huge file", "larger than",
       [](const std::string& p) { std::ofstream(p) << std::string(StoredSettings::kMaxFileBytes + 1, ' '); }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    engine::Log log = QuietLog();
    const std::string file = dir.File("settings.json");
    c.make(file);
    StoredSettings s(file, log);  // a pipe with no writer must not block this
    EXPECT_TRUE(log.Contains("kept aside")) << c.what;
    EXPECT_TRUE(log.Contains(c.reason)) << c.what;
    EXPECT_TRUE(fs::exists(file + ".unreadable")) << c.what;
    // Succeeds only if the path was really freed: a folder still standing there could not be
    // replaced by the new file.
    s.SetInt("score", 5);
    StoredSettings again(file, log);
    EXPECT_EQ(again.GetInt("score"), 5) << c.what;
  }
}

TEST(StoredSettings, AStartRemovesTheTemporaryFileOfAWriteCutShort) {
  TempDir dir;
  engine::Log log = QuietLog();
  const std::string file = dir.File("settings.json");
  {
    StoredSettings s(file, log);
    s.SetInt("score", 1);
  }
  // a crash mid-write, of an earlier build and of this one
  std::ofstream(file + ".tmp") << "{\"format\":\"brimvault-settings\"";
  std::string error;
  // Stops halfway, so this write's temporary file stays behind next to the handmade one, and the
  // real file is never replaced.
  AtomicFile::WriteUntil(file, "{\"format\":", AtomicFile::Step::WriteHalf, &error);
  StoredSettings again(file, log);  // and this start writes nothing
  // Both leftovers must be gone just from opening the store, since no setter is called after that.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind";
  EXPECT_EQ(again.GetInt("score"), 1);
}

TEST(StoredSettings, KeptAsideFilesNeverOverwriteEachOther) {
  TempDir dir;
  engine::Log log = QuietLog();
  const std::string file = dir.File("settings.json");
  // Each round puts an unreadable file at the same path, and building the store moves it aside,
  // which frees the path for the next round.
  for (const char* text : {"first", "second"}) {
    std::ofstream(file) << text;
    StoredSettings s(file, log);
  }
  EXPECT_EQ(AtomicFile::Read(file + ".unreadable").value_or(""), "first");
  // With the plain name taken, the second file gets a number, starting at 2.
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

// Held writes: the file keeps what it had until the outermost release, which writes every
// change at once; a release with nothing changed leaves the file untouched.
TEST(StoredSettings, HeldChangesReachTheFileTogetherAtTheOutermostRelease) {
  TempDir dir;
  engine::Log log = QuietLog();
  const std::string file = dir.File("settings.json");
  // Opens a new store each time, so it sees the file and not the memory of s. The default of -1
  // tells a key that is missing from one stored as 0.
  auto onDisk = [&](const char* key) { return StoredSettings(file, log).GetInt(key, -1); };
  StoredSettings s(file, log);
  s.SetInt("score", 1);
  s.HoldWrites();
  s.SetInt("score", 50);
  s.SetInt("rate", 1);
  // Holds nest: after this one two releases are needed, and only the second of them writes.
  s.HoldWrites();
  s.SetInt("tutor", 1);
  s.ReleaseWrites();
  EXPECT_TRUE(s.writesHeld());
  EXPECT_EQ(onDisk("score"), 1) << "an inner release writes nothing";
  EXPECT_EQ(onDisk("rate"), -1);
  EXPECT_EQ(s.GetInt("rate"), 1) << "a held change reads back at once";
  s.ReleaseWrites();
  EXPECT_FALSE(s.writesHeld());
  EXPECT_EQ(onDisk("score"), 50);
  EXPECT_EQ(onDisk("rate"), 1);
  EXPECT_EQ(onDisk("tutor"), 1);

  // nothing changed while held: no write, so a file edited meanwhile stays as it is
  const std::string edited = StoredSettings::Serialize({{"score", 7}});
  // Changes the file behind the back of s, which still has 50 in memory, so any needless write
  // would show up as 50 in place of 7.
  ASSERT_TRUE(AtomicFile::Write(file, edited));
  s.HoldWrites();
  s.SetInt("score", 50);  // the value it already holds
  s.ReleaseWrites();
  s.ReleaseWrites();  // one release too many is ignored
  EXPECT_EQ(onDisk("score"), 7);
  s.SetInt("rate", 2);  // writes through again
  EXPECT_EQ(onDisk("rate"), 2);
  EXPECT_TRUE(log.Lines().empty());
}
