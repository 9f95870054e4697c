/*
 * Checks the exact layout of the missions file and how MissionsFile::Read answers good, damaged
 * and wrongly typed input. Grid makes lists with recognisable values and Write turns them into
 * bytes. The bytes are then compared directly, walked as an object graph through NrbfReader, or
 * read back as missions. A read is expected to give either missions or an error text, never both.
 */
#include "progress/MissionsFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/NrbfFormat.h"
#include "engine/storage/NrbfReader.h"

namespace {

using engine::NrbfRecordType;

// Progress is line * 100 + step, so up to a hundred steps each value names its place and a swap is
// visible. Grid(2, 2) gives true 0, false 1 for the first line and false 100, true 101 for the
// second.
std::vector<Missions> Grid(int lines, int steps) {
  std::vector<Missions> missions(static_cast<std::size_t>(lines));
  for (int line = 0; line < lines; ++line) {
    for (int step = 0; step < steps; ++step) {
      missions[line].missionDates.emplace_back((line + step) % 2 == 0, line * 100 + step);
    }
  }
  return missions;
}

TEST(MissionsFile, FourLinesOfThreeStepsGetTheRecordsAndIdsOfTheTable) {
  const std::vector<std::uint8_t> bytes = MissionsFile::Write(Grid(4, 3));
  // header: root 1, header -1, version 1.0; then the game's library as 2
  const std::vector<std::uint8_t> start = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0, 0, 0};
  // The comparison below takes start.size() bytes from the front, which would run past the end of
  // a shorter result.
  ASSERT_GT(bytes.size(), start.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + start.size()), start);
  EXPECT_EQ(bytes.back(), static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));

  const engine::NrbfReadResult read = engine::NrbfReader::Read(bytes);
  ASSERT_TRUE(read.Ok()) << read.Error().Describe();
  const engine::NrbfGraph& graph = read.Graph();
  EXPECT_EQ(graph.LibraryName(2), MissionsFile::libraryName);

  struct Expected {
    std::int32_t id;
    NrbfRecordType record;
    std::string_view className;  // classes only
  };
  std::vector<Expected> expected = {
      {1, NrbfRecordType::SystemClassWithMembersAndTypes,
       "System.Collections.Generic.List`1[[Missions, Brimvault, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]"},
      {3, NrbfRecordType::BinaryArray, ""}};
  // Only the first object of a class carries the member names and types. Later ones refer back to
  // it, hence ClassWithId from the second on.
  for (std::int32_t id = 4; id <= 7; ++id) {
    expected.push_back({id, id == 4 ? NrbfRecordType::ClassWithMembersAndTypes : NrbfRecordType::ClassWithId, "Missions"});
  }
  for (std::int32_t id = 8; id <= 11; ++id) expected.push_back({id, NrbfRecordType::BinaryArray, ""});
  for (std::int32_t id = 12; id <= 23; ++id) {
    expected.push_back(
        {id, id == 12 ? NrbfRecordType::ClassWithMembersAndTypes : NrbfRecordType::ClassWithId, "MissionDate"});
  }
  ASSERT_EQ(graph.ObjectCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const engine::NrbfNode object = graph.ObjectAt(i);
    EXPECT_EQ(object.ObjectId(), expected[i].id) << i;
    EXPECT_EQ(object.Record(), expected[i].record) << i;
    if (!expected[i].className.empty()) {
      EXPECT_EQ(object.ClassName(), expected[i].className) << i;
    }
  }
  // each line's array points at its own steps, in order
  EXPECT_EQ(graph.Find(9).Element(0).ObjectId(), 15);
  EXPECT_EQ(graph.Find(5).Member("missionDates").ObjectId(), 9);
  EXPECT_EQ(graph.Root().Member("_version").Int32(), 4);
  EXPECT_EQ(graph.Root().Member("_items").Length(), 4u);
}

TEST(MissionsFile, FiveEntriesInCapacityEightEndInOneNullRunOfThree) {
  const std::vector<std::uint8_t> bytes = MissionsFile::Write(Grid(5, 1), 8);
  // the backing array 3: BinaryArray, id 3, Single, rank 1, length 8, Class "Missions" in library 2
  std::vector<std::uint8_t> expected = {7, 3, 0, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 4, 8};
  for (char c : std::string_view("Missions")) expected.push_back(static_cast<std::uint8_t>(c));
  expected.insert(expected.end(), {2, 0, 0, 0});
  for (std::uint8_t id = 4; id <= 8; ++id) expected.insert(expected.end(), {9, id, 0, 0, 0});
  // The 8 - 5 = 3 unused slots are one record with a count, not three separate nulls.
  expected.insert(expected.end(), {13, 3});
  const auto at = std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end());
  EXPECT_NE(at, bytes.end());
  // The unused slots must not come back as extra lines.
  EXPECT_EQ(MissionsFile::Read(bytes).missions, Grid(5, 1));
}

TEST(MissionsFile, WhatIsWrittenReadsBackTheSame) {
  // Covers a list without lines, a line without steps, more lines than a backing array of eight
  // could hold, and both ends of the Int32 range.
  const std::vector<std::vector<Missions>> cases = {
      {},
      {Missions{}},
      Grid(4, 5),
      Grid(9, 2),
      {Missions{{{true, INT32_MIN}, {false, INT32_MAX}}}},
  };
  for (const auto& missions : cases) {
    const MissionsFile::ReadResult read = MissionsFile::Read(MissionsFile::Write(missions));
    ASSERT_TRUE(read.missions) << read.error;
    EXPECT_EQ(*read.missions, missions);
  }
}

TEST(MissionsFile, EveryCutAndEveryByteChangeIsRefusedCleanlyOrReadsAsAList) {
  const std::vector<std::uint8_t> bytes = MissionsFile::Write(Grid(2, 2));
  // Each prefix lacks at least the closing MessageEnd byte, so even the longest one must be
  // refused.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const MissionsFile::ReadResult read = MissionsFile::Read(std::span(bytes.data(), cut));
    EXPECT_FALSE(read.missions) << cut;
    EXPECT_FALSE(read.error.empty()) << cut;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // These flip the lowest bit, the highest bit and all eight bits, so the byte differs from the
    // original each time.
    for (int change : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> changed = bytes;
      changed[at] ^= static_cast<std::uint8_t>(change);
      const MissionsFile::ReadResult read = MissionsFile::Read(changed);
      // Exactly one of the two must be present. A change inside a progress value can still read as
      // a good list, so success is allowed here.
      EXPECT_NE(read.missions.has_value(), !read.error.empty()) << at;
      if (read.missions) {
        // Two lines are stored in a backing array of four, so a damaged count must not yield more
        // entries than that.
        EXPECT_LE(read.missions->size(), 4u) << at;
      }
    }
  }
}

TEST(MissionsFile, RefusalsSayWhatWasWrong) {
  // These bytes fail while the graph is parsed. The case further down parses and fails only when
  // its shape is checked, which gives a different message.
  EXPECT_NE(MissionsFile::Read(std::vector<std::uint8_t>{1, 2, 3}).error.find("not an object graph: offset"),
            std::string::npos);
  // a progress stored as Int16: the right shape with the wrong kind
  std::vector<std::uint8_t> bytes = MissionsFile::Write(Grid(1, 1));
  // member names, then their binary kinds (Primitive, Primitive), then their primitive kinds
  const std::vector<std::uint8_t> int32Progress = {'p', 'r', 'o', 'g', 'r', 'e', 's', 's', 0, 0, 1, 8};
  const auto at = std::search(bytes.begin(), bytes.end(), int32Progress.begin(), int32Progress.end());
  ASSERT_NE(at, bytes.end());
  // progress's member kind (Int32 = 8) becomes Int16 (7), whose two bytes leave two left over
  *(at + 11) = 7;
  // The single step's progress is the last value in the file, so the two spare bytes sit just
  // before MessageEnd, which must stay. Left in, they would be taken for the next record and the
  // parse could fail before the member's kind is checked.
  bytes.erase(bytes.end() - 3, bytes.end() - 1);
  const MissionsFile::ReadResult read = MissionsFile::Read(bytes);
  ASSERT_FALSE(read.missions);
  EXPECT_EQ(read.error, "not a list of Missions: entry 0 step 0 has no Int32 \"progress\"");
}

}  // namespace
