// What the manager does with missions files that do not fit: nothing a player earned is lost
// without a copy kept and a line in the log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MissionTestWorld.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/NrbfWriter.h"
#include "progress/MissionsFile.h"

namespace {

using MT = MissionType;

// The configuration the tests below start with: two lines of two steps, with targets 5 and 10,
// then 3 and 6. A saved {true, 5} is therefore a first step finished exactly at its target.
std::vector<MissionsObject> TwoLinesOfTwo() {
  return {TestLine(MT::MissionBook, {5, 10}), TestLine(MT::MissionCup, {3, 6})};
}

// Reads in binary so the kept copy can be compared byte for byte. A file that cannot be opened
// gives an empty vector rather than an error, which is why callers first check that the file is
// there.
std::vector<std::uint8_t> Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A well-formed graph whose root is a lone MissionDate, not a list.
std::vector<std::uint8_t> LoneStep() {
  engine::NrbfWriter out;
  out.SerializationHeader(1);
  out.BinaryLibrary(2, MissionsFile::libraryName);
  const engine::NrbfWriter::Member members[] = {
      {"completed", engine::NrbfTypeInfo::Primitive(engine::NrbfPrimitiveType::Boolean)},
      {"progress", engine::NrbfTypeInfo::Primitive(engine::NrbfPrimitiveType::Int32)}};
  // The class record takes id 1, the root named in the header, and points at library 2. Its values
  // must follow in the order of the members: the flag, then the number.
  out.ClassWithMembersAndTypes(1, "MissionDate", members, 2);
  out.Primitive(engine::NrbfPrimitive::Boolean(true));
  out.Primitive(engine::NrbfPrimitive::Int32(5));
  out.MessageEnd();
  return out.TakeBytes();
}

TEST(MissionManagerFile, AnUnreadableFileIsKeptAsideLoggedAndTheGameStartsFresh) {
  std::vector<std::uint8_t> truncated = MissionsFile::Write({Saved({{true, 5}, {false, 2}})});
  // Half of a valid stream starts with good records and breaks off before the end, so the reader
  // fails midway rather than at the first byte.
  truncated.resize(truncated.size() / 2);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"garbage", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated", truncated},
      {"not a list", LoneStep()},
  };
  // Each case gets a world and folder of its own, so the count of kept files starts at zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionTestWorld game;
    game.WriteFile(c.bytes);
    MissionManager& m = game.Start(TwoLinesOfTwo());
    EXPECT_EQ(m.saveMission[0].missionDates, std::vector<MissionDate>(2, MissionDate(false, 0)));
    const auto aside = game.KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Contents(aside[0]), c.bytes);
    EXPECT_TRUE(game.world().log().Contains("kept aside as " + aside[0].string()));
    // The bad file is moved, not copied: its old path stays empty until the next save.
    EXPECT_FALSE(std::filesystem::exists(game.missionsFile()));

    // the next save writes a good file in its place
    m.SetMission();
    m.SetProgress(1);
    EXPECT_EQ(game.FileState().size(), 2u);
  }
}

TEST(MissionManagerFile, ASaveCutShortAtAnyPointLeavesTheOldStateOrTheNew) {
  using Step = engine::AtomicFile::Step;
  // The two states differ in one step only, the second of the first line, which goes from an open
  // 3 to a finished 10. Anything else found after the restart would be a mixture of the two.
  const std::vector<Missions> before = {Saved({{true, 5}, {false, 3}}), Saved({{false, 1}, {false, 0}})};
  const std::vector<Missions> after = {Saved({{true, 5}, {true, 10}}), Saved({{false, 1}, {false, 0}})};
  for (Step crash : {Step::OpenTemp, Step::WriteHalf, Step::WriteAll, Step::SyncTemp, Step::Rename,
                     Step::SyncFolder}) {
    SCOPED_TRACE(static_cast<int>(crash));
    MissionTestWorld game;
    game.WriteFile(before);
    const auto bytes = MissionsFile::Write(after);
    std::string error;
    // Stops the write at the given step, leaving the folder as a crash at that moment would.
    engine::AtomicFile::WriteUntil(game.missionsFile().string(),
                                   {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, crash, &error);
    MissionManager& m = game.Start(TwoLinesOfTwo());
    EXPECT_TRUE(m.saveMission == before || m.saveMission == after);
    // Relies on the declared order of the steps. The rename is the turning point: OpenTemp to
    // SyncTemp must give the old state, Rename and SyncFolder the new one.
    EXPECT_EQ(m.saveMission == after, crash >= Step::Rename);
    EXPECT_TRUE(game.KeptAside().empty());
    // the start cleared what the cut-short write left behind
    for (const auto& entry : std::filesystem::directory_iterator(game.missionsFile().parent_path()))
      EXPECT_EQ(entry.path().filename().string().find("Brimvault.dat.tmp"), std::string::npos) << entry.path();
  }
}

// A named pipe would block the start for good and a folder is no save: neither is read, both
// are moved aside with the reason, and the game starts fresh.
TEST(MissionManagerFile, WhatIsNotARegularFileIsKeptAsideUnread) {
  const struct {
    const char* what;
    bool pipe;
  } cases[] = {{"a named pipe", true}, {"a folder", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MissionTestWorld game;
    const std::string file = game.missionsFile().string();
    if (c.pipe) ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else std::filesystem::create_directory(file);
    MissionManager& m = game.Start(TwoLinesOfTwo());
    EXPECT_EQ(m.saveMission[0].missionDates, std::vector<MissionDate>(2, MissionDate(false, 0)));
    // The log line is built from the case's own name, for example "it is a named pipe, not a
    // file".
    EXPECT_TRUE(game.world().log().Contains(std::string("it is ") + c.what + ", not a file"));
    // Only existence is checked, because opening the moved pipe to read it would block this test
    // too.
    EXPECT_TRUE(std::filesystem::exists(file + ".unreadable"));
    m.SetMission();
    m.SetProgress(1);
    EXPECT_EQ(game.FileState().size(), 2u);
  }
}

TEST(MissionManagerFile, ASecondBadFileDoesNotOverwriteTheFirstKeptOne) {
  MissionTestWorld game;
  game.WriteFile(std::vector<std::uint8_t>{1, 2, 3});
  game.Start(TwoLinesOfTwo());
  // The first start moved the bad file away, so this write puts a new one at the same path for the
  // second start to find.
  game.WriteFile(std::vector<std::uint8_t>{4, 5, 6});
  game.Start(TwoLinesOfTwo());
  EXPECT_EQ(game.KeptAside().size(), 2u);
}

TEST(MissionManagerFile, AFileWithFewerLinesOrStepsKeepsThemAndFillsTheRestFresh) {
  MissionTestWorld game;
  game.WriteFile({Saved({{true, 5}})});
  MissionManager& m = game.Start(TwoLinesOfTwo());
  // Both gaps are filled with open steps at zero: the missing second step of line one and the
  // whole of line two.
  EXPECT_EQ(m.saveMission, (std::vector<Missions>{Saved({{true, 5}, {false, 0}}), Saved({{false, 0}, {false, 0}})}));
  EXPECT_TRUE(game.KeptAside().empty()) << "nothing was lost, so nothing is kept aside";
  EXPECT_TRUE(game.world().log().Contains("holds 1 lines for 2 configured"));
}

TEST(MissionManagerFile, AFileWithMoreLinesOrStepsKeepsWhatFitsAndTheWholeOldFileAside) {
  struct Case {
    const char* what;
    std::vector<Missions> file;
  };
  // What does not fit carries progress in both cases, a finished 9 or an open 4, so dropping it
  // would lose something earned.
  const Case cases[] = {
      {"a third line", {Saved({{true, 5}, {false, 1}}), Saved({{false, 2}, {false, 0}}), Saved({{true, 9}})}},
      {"a third step", {Saved({{true, 5}, {true, 10}, {false, 4}}), Saved({{false, 2}, {false, 0}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionTestWorld game;
    game.WriteFile(c.file);
    // Taken before the start, which replaces the file with the part that fits.
    const auto original = game.FileBytes();
    MissionManager& m = game.Start(TwoLinesOfTwo());
    ASSERT_EQ(m.saveMission.size(), 2u);
    for (std::size_t line = 0; line < 2; ++line) {
      for (std::size_t step = 0; step < 2; ++step) {
        EXPECT_EQ(m.saveMission[line].missionDates[step], c.file[line].missionDates[step]);
      }
    }
    const auto aside = game.KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Contents(aside[0]), original);
    EXPECT_TRUE(game.world().log().Contains("kept aside"));
    // what fits is on disk at once, so a crash now cannot fall back to a fresh state
    EXPECT_EQ(game.FileState(), m.saveMission);
  }
}

TEST(MissionManagerFile, ExtraStepsWithNoProgressAreDroppedQuietly) {
  MissionTestWorld game;
  // Has both kinds of surplus, a third step and a third line, but all of it is open at zero, so no
  // copy is needed.
  game.WriteFile({Saved({{true, 5}, {false, 0}, {false, 0}}), Saved({{false, 0}, {false, 0}}), Saved({{false, 0}})});
  MissionManager& m = game.Start(TwoLinesOfTwo());
  EXPECT_EQ(m.saveMission[0].missionDates[0], MissionDate(true, 5));
  EXPECT_TRUE(game.KeptAside().empty());
}

TEST(MissionManagerFile, AFileWrittenByDotNetWithANullStepArrayReadsAsAFreshLine) {
  // entry 0 holds a step, entry 1's missionDates is null
  engine::NrbfWriter out;
  out.SerializationHeader(1);
  out.BinaryLibrary(2, "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
  const engine::NrbfWriter::Member list[] = {
      {"_items", engine::NrbfTypeInfo::Class("Missions[]", 2)},
      {"_size", engine::NrbfTypeInfo::Primitive(engine::NrbfPrimitiveType::Int32)},
      {"_version", engine::NrbfTypeInfo::Primitive(engine::NrbfPrimitiveType::Int32)}};
  out.SystemClassWithMembersAndTypes(1, "System.Collections.Generic.List`1[[Missions, Other]]", list);
  // The list's values in member order: its items are object 3, two of them count, and its version
  // is 7.
  out.MemberReference(3);
  out.Primitive(engine::NrbfPrimitive::Int32(2));
  out.Primitive(engine::NrbfPrimitive::Int32(7));
  // The array has room for four while the list's size is two, so two references are followed by
  // two nulls that must not be read as lines.
  const std::int32_t four[] = {4};
  out.BinaryArray(3, engine::NrbfArrayType::Single, four, {}, engine::NrbfTypeInfo::Class("Missions", 2));
  out.MemberReference(4);
  out.MemberReference(5);
  out.Nulls(2);
  const engine::NrbfWriter::Member entry[] = {{"missionDates", engine::NrbfTypeInfo::Class("MissionDate[]", 2)}};
  out.ClassWithMembersAndTypes(4, "Missions", entry, 2);
  out.MemberReference(6);
  // Object 5 reuses the class layout of object 4, so only its single member value follows, and
  // that is the null array.
  out.ClassWithId(5, 4);
  out.ObjectNull();
  // Object 6 is the step array of entry 0, with object 7 as its one element.
  const std::int32_t one[] = {1};
  out.BinaryArray(6, engine::NrbfArrayType::Single, one, {}, engine::NrbfTypeInfo::Class("MissionDate", 2));
  out.MemberReference(7);
  const engine::NrbfWriter::Member step[] = {
      {"completed", engine::NrbfTypeInfo::Primitive(engine::NrbfPrimitiveType::Boolean)},
      {"progress", engine::NrbfTypeInfo::Primitive(engine::NrbfPrimitiveType::Int32)}};
  out.ClassWithMembersAndTypes(7, "MissionDate", step, 2);
  out.Primitive(engine::NrbfPrimitive::Boolean(true));
  out.Primitive(engine::NrbfPrimitive::Int32(5));
  out.MessageEnd();

  MissionTestWorld game;
  game.WriteFile(out.TakeBytes());
  MissionManager& m = game.Start(TwoLinesOfTwo());
  // The null array counts as a line without steps and is filled up like any short line.
  EXPECT_EQ(m.saveMission, (std::vector<Missions>{Saved({{true, 5}, {false, 0}}), Saved({{false, 0}, {false, 0}})}));
  EXPECT_TRUE(game.KeptAside().empty());
}

}  // namespace
