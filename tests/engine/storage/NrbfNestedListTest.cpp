// The missions-shaped list: the exact records the game writes, and reading the shape back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NrbfTestSupport.h"
#include "engine/storage/NrbfNestedListReader.h"
#include "engine/storage/NrbfNestedListWriter.h"
#include "engine/storage/NrbfReader.h"
#include "engine/storage/NrbfWriter.h"

namespace {

using namespace engine;
using Bytes = std::vector<std::uint8_t>;

// Hand-assembled bytes, independent of NrbfWriter.
struct Expected {
  // Fills up in call order; each helper returns the object itself, so a whole record reads as one
  // chained line.
  Bytes bytes;
  // Each int is cut to its low byte, so callers stay within 0 to 255.
  Expected& U8(std::initializer_list<int> values) {
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Expected& I32(std::int32_t value) {
    // Lowest byte first, as the format stores integers. The cast to unsigned makes the shift of a
    // negative value well defined: -1 becomes four bytes of 255, and 2 becomes 2, 0, 0, 0.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
  }
  Expected& Str(std::string_view text) {  // under 16384 bytes here: one or two length bytes
    if (text.size() < 128) {
      U8({static_cast<int>(text.size())});
    } else {
      // The low seven bits go first with the continuation bit set, then the rest. A text of 200
      // bytes has the prefix 0xC8, 0x01: 200 & 0x7F is 72, plus 0x80, and 200 >> 7 is 1.
      U8({static_cast<int>(0x80 | (text.size() & 0x7F)), static_cast<int>(text.size() >> 7)});
    }
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
};

// One entry with two steps is the smallest list that shows a full class record, a ClassWithId that
// borrows its layout, and a null tail. The expected bytes are spelled out by hand, so a mistake in
// the writer cannot hide in the expectation too.
TEST(NrbfNestedListTest, WritesTheRecordTableByteForByte) {
  const std::string lib = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  Expected e;
  e.U8({0}).I32(1).I32(-1).I32(1).I32(0);                                  // header, root 1
  e.U8({12}).I32(2).Str(lib);                                              // library 2
  // The entry class's library name is spelled out inside the generic list's class name as well as
  // in the library record, so changing the library changes both places.
  e.U8({4}).I32(1).Str("System.Collections.Generic.List`1[[Missions, " + lib + "]]");
  e.I32(3).Str("_items").Str("_size").Str("_version");
  e.U8({4, 0, 0}).Str("Missions[]").I32(2).U8({8, 8});                     // Class, Int32, Int32
  e.U8({9}).I32(3).I32(1).I32(1);                                          // -> 3, size 1, version 1
  // Record 7, id 3, single shape, rank 1, length 4, then the element type. The length is the
  // capacity, not the entry count: the listing asks for capacity 0, which lets one entry grow the
  // list to 4.
  e.U8({7}).I32(3).U8({0}).I32(1).I32(4).U8({4}).Str("Missions").I32(2);   // entries, capacity 4
  e.U8({9}).I32(4).U8({13, 3});                                            // -> 4, 3 nulls
  e.U8({5}).I32(4).Str("Missions").I32(1).Str("missionDates");
  e.U8({4}).Str("MissionDate[]").I32(2).I32(2).U8({9}).I32(5);              // lib 2, -> 5
  // Unlike the entry array, a step array is exactly as long as its steps, so no nulls follow its
  // two references.
  e.U8({7}).I32(5).U8({0}).I32(1).I32(2).U8({4}).Str("MissionDate").I32(2);
  e.U8({9}).I32(6).U8({9}).I32(7);                                         // -> 6, -> 7
  e.U8({5}).I32(6).Str("MissionDate").I32(2).Str("completed").Str("progress");
  // Two type kinds (0, primitive), then the two primitive types (1 Boolean, 8 Int32), the library,
  // and the values true and 5 with no type bytes of their own.
  e.U8({0, 0, 1, 8}).I32(2).U8({1}).I32(5);                                // t5
  // The second step names object 6 for its layout and repeats neither the names nor the types;
  // only its values, false and 7, follow.
  e.U8({1}).I32(7).I32(6).U8({0}).I32(7);                                  // f7 as ClassWithId
  e.U8({11});

  EXPECT_EQ(nrbf_test::WriteMissions("capacity 0\nt5 f7\n", lib), e.bytes);
}

// Ids are handed out level by level: list 1, library 2, entry array 3, entries 4 to 7, step arrays
// 8 to 11, steps 12 to 23. Going down into each entry first would give the same records other
// numbers.
TEST(NrbfNestedListTest, IdsGoBreadthFirstForFourLinesOfThreeSteps) {
  const NrbfReadResult result = NrbfReader::Read(nrbf_test::WriteMissions(nrbf_test::GridListing(4, 3)));
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();
  const NrbfGraph& graph = result.Graph();

  using R = NrbfRecordType;
  // The list has no pair for id 2, because that number goes to the library, which the graph does
  // not count as an object.
  std::vector<std::pair<R, std::int32_t>> expected = {{R::SystemClassWithMembersAndTypes, 1},
                                                      {R::BinaryArray, 3},
                                                      {R::ClassWithMembersAndTypes, 4}};
  // Only the first entry, and further down the first step, carries the full class record; the
  // later ones refer back to it.
  for (int id = 5; id <= 7; ++id) expected.push_back({R::ClassWithId, id});
  for (int id = 8; id <= 11; ++id) expected.push_back({R::BinaryArray, id});
  expected.push_back({R::ClassWithMembersAndTypes, 12});
  for (int id = 13; id <= 23; ++id) expected.push_back({R::ClassWithId, id});
  // Comparing pairs in graph order checks the order of the records as well as their ids.
  std::vector<std::pair<R, std::int32_t>> actual;
  for (std::size_t i = 0; i < graph.ObjectCount(); ++i) {
    actual.push_back({*graph.ObjectAt(i).Record(), *graph.ObjectAt(i).ObjectId()});
  }
  EXPECT_EQ(actual, expected);

  EXPECT_EQ(graph.LibraryName(2), nrbf_test::gameLibrary);
  for (int line = 0; line < 4; ++line) {
    const NrbfNode steps = graph.Find(4 + line).Member("missionDates");
    EXPECT_EQ(steps.ObjectId(), 8 + line);
    for (int step = 0; step < 3; ++step) {
      EXPECT_EQ(steps.Element(step).ObjectId(), 12 + 3 * line + step);
    }
  }
}

// One list size and the null records expected right after its last entry reference.
struct Tail {
  int entries;
  std::int32_t capacity;  // 0: the list's own growth
  Bytes bytes;
};

TEST(NrbfNestedListTest, NullTailTakesTheShortestRecords) {
  const Tail tails[] = {
      {5, 0, {13, 3}},               // capacity 8: one ObjectNullMultiple256 of 3
      {3, 0, {10}},                  // capacity 4: one ObjectNull
      {4, 0, {}},                    // full
      {0, 0, {}},                    // an empty list has an empty array
      {1, 256, {13, 255}},
      {1, 257, {14, 0, 1, 0, 0}},   // 256 nulls no longer fit one byte
      {1, 300, {14, 43, 1, 0, 0}},   // ObjectNullMultiple of 299
  };
  // The prefix stops just before the length, so the same ten bytes find the entry array whatever
  // its capacity is.
  const Bytes arrayHeader = {7, 3, 0, 0, 0, 0, 1, 0, 0, 0};
  for (const Tail& tail : tails) {
    SCOPED_TRACE(std::to_string(tail.entries) + " entries, capacity " + std::to_string(tail.capacity));
    // One step per entry is enough, since only the entry array is looked at here.
    NrbfNestedList list = nrbf_test::MissionsList(nrbf_test::GridListing(tail.entries, 1));
    list.capacity = tail.capacity;
    const Bytes bytes = NrbfNestedListWriter::Write(list).value();
    const auto found = std::search(bytes.begin(), bytes.end(), arrayHeader.begin(), arrayHeader.end());
    ASSERT_NE(found, bytes.end());
    // length, element type Class, "Missions", library 2, then a reference per entry
    const std::size_t at = static_cast<std::size_t>(found - bytes.begin()) + arrayHeader.size() +
                           4 + 1 + 9 + 4 + 5 * static_cast<std::size_t>(tail.entries);
    // After the prefix come 18 bytes (length 4, type 1, the prefixed name 9, library 4) and 5 per
    // reference, so with five entries the tail starts 10 + 18 + 25 = 53 bytes past the match. The
    // strict comparison leaves room for the byte after the tail, which is checked below.
    ASSERT_LT(at + tail.bytes.size(), bytes.size());
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + tail.bytes.size()), tail.bytes);
    // Checking the next record type proves that the tail ended there, so a surplus null record
    // would be caught.
    EXPECT_EQ(bytes[at + tail.bytes.size()], tail.entries ? 5 : 11);  // the first entry, or the end

    const NrbfReadResult result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result.Ok()) << result.Error().Describe();
    const NrbfNode items = result.Graph().Root().Member("_items");
    // Capacity 0 falls back to growth, so five entries expect eight slots, the last three of them
    // null.
    const std::size_t capacity = tail.capacity ? tail.capacity : NrbfNestedListWriter::GrowthCapacity(tail.entries);
    ASSERT_EQ(items.Length(), capacity);
    for (std::size_t slot = tail.entries; slot < capacity; ++slot) EXPECT_TRUE(items.Element(slot).IsNull());
  }
}

TEST(NrbfNestedListTest, GrowthCapacityFollowsAListBeingAddedTo) {
  // Growth starts at 4 and doubles once the count no longer fits: 9 passes 4 and 8 and lands on
  // 16, while 257 just misses 256 and lands on 512. An empty list stays at 0.
  const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {257, 512}};
  for (const auto& [count, capacity] : cases) {
    EXPECT_EQ(NrbfNestedListWriter::GrowthCapacity(count), capacity) << count;
  }
}

TEST(NrbfNestedListTest, RefusesListsThatDoNotHoldTogether) {
  // Two entries with two steps and one step: three items of two fields each, so exactly six
  // values.
  const NrbfNestedList good = nrbf_test::MissionsList("capacity 0\nt1 f2\nf3\n");
  // The unchanged list must be accepted first, or the refusals below would say nothing about the
  // changes.
  ASSERT_TRUE(NrbfNestedListWriter::Write(good).has_value());
  struct Change {
    const char* name;
    void (*apply)(NrbfNestedList&);
  };
  // Each change breaks one rule. Value 1 is a progress, which must be an Int32. The counts -1 and
  // 4 still add up to three items, so a check of the total alone would let them through.
  const Change changes[] = {
      {"a value short", [](NrbfNestedList& l) { l.itemValues.pop_back(); }},
      {"a value over", [](NrbfNestedList& l) { l.itemValues.push_back(NrbfPrimitive::Int32(1)); }},
      {"a value of the wrong kind", [](NrbfNestedList& l) { l.itemValues[1] = NrbfPrimitive::Int64(2); }},
      {"a negative item count", [](NrbfNestedList& l) { l.itemCounts = {-1, 4}; }},
      {"a capacity below the entries", [](NrbfNestedList& l) { l.capacity = 1; }},
  };
  for (const Change& change : changes) {
    NrbfNestedList list = good;
    change.apply(list);
    EXPECT_FALSE(NrbfNestedListWriter::Write(list).has_value()) << change.name;
  }
}

TEST(NrbfNestedListTest, ReaderTakesTheShapeBackByName) {
  NrbfNestedList written = nrbf_test::MissionsList(nrbf_test::GridListing(7, 4));
  // Seven entries would grow to 8 by themselves, so reading back 9 shows that the capacity comes
  // from the file and is not worked out again.
  written.capacity = 9;
  const NrbfReadResult result = NrbfReader::Read(NrbfNestedListWriter::Write(written).value());
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();
  const auto read = NrbfNestedListReader::Read(result.Graph(), "missionDates", written.itemFields);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->itemCounts, written.itemCounts);
  EXPECT_EQ(read->itemValues, written.itemValues);
  EXPECT_EQ(read->capacity, 9);
  EXPECT_EQ(read->entryClass, "Missions");
  EXPECT_EQ(read->itemClass, "MissionDate");
  EXPECT_EQ(read->libraryName, nrbf_test::gameLibrary);

  // Fields are found by name, whatever order the file keeps them in.
  const NrbfNestedList::Field swapped[] = {{"progress", NrbfPrimitiveType::Int32},
                                           {"completed", NrbfPrimitiveType::Boolean}};
  const auto reordered = NrbfNestedListReader::Read(result.Graph(), "missionDates", swapped);
  ASSERT_TRUE(reordered.has_value());
  // With progress asked for first, the first value of the reordered result is the one that stood
  // second in the written list.
  EXPECT_EQ(reordered->itemValues[0], written.itemValues[1]);
}

TEST(NrbfNestedListTest, ReaderRefusesOtherShapes) {
  const NrbfNestedList::Field fields[] = {{"completed", NrbfPrimitiveType::Boolean},
                                          {"progress", NrbfPrimitiveType::Int32}};
  // The change is made before writing, so it must leave a list the writer accepts: value() throws
  // on a refusal.
  auto written = [](void (*change)(NrbfNestedList&)) {
    NrbfNestedList list = nrbf_test::MissionsList("capacity 0\nt1 f2\n-\n");
    change(list);
    return NrbfNestedListWriter::Write(list).value();
  };
  // Builds by hand what the list writer would not produce. With nullSteps the size fits the array
  // and the entry has no step array; without it the size claims two entries in an array of one.
  auto crafted = [](bool nullSteps) {
    NrbfWriter out;
    out.SerializationHeader(1);
    const NrbfWriter::Member list[] = {{"_items", NrbfTypeInfo::ObjectArray()},
                                       {"_size", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)}};
    out.SystemClassWithMembersAndTypes(1, "List", list);
    out.MemberReference(2);
    out.Primitive(NrbfPrimitive::Int32(nullSteps ? 1 : 2));  // a size beyond the array
    out.ArraySingleObject(2, 1);
    const NrbfWriter::Member entry[] = {{"missionDates", NrbfTypeInfo::Object()}};
    out.SystemClassWithMembersAndTypes(3, "Entry", entry);
    out.ObjectNull();
    out.MessageEnd();
    return out.TakeBytes();
  };
  const std::pair<const char*, Bytes> files[] = {
      {"progress of another kind",
       written([](NrbfNestedList& l) {
         // The field's type and the values change together, because a mismatch would already stop
         // the writer. Progress values sit at the odd positions.
         l.itemFields[1].type = NrbfPrimitiveType::Int64;
         for (std::size_t i = 1; i < l.itemValues.size(); i += 2) {
           l.itemValues[i] = NrbfPrimitive::Int64(*l.itemValues[i].AsInt32());
         }
       })},
      {"a field under another name", written([](NrbfNestedList& l) { l.itemFields[0].name = "done"; })},
      {"the array under another name", written([](NrbfNestedList& l) { l.arrayMember = "steps"; })},
      {"a size beyond the backing array", crafted(false)},
      {"an entry with no step array", crafted(true)},
  };
  for (const auto& [name, bytes] : files) {
    const NrbfReadResult result = NrbfReader::Read(bytes);
    // The general reader must take each file, which shows that the refusal below is about the
    // shape and not about broken records.
    ASSERT_TRUE(result.Ok()) << name << ": " << result.Error().Describe();
    EXPECT_FALSE(NrbfNestedListReader::Read(result.Graph(), "missionDates", fields).has_value()) << name;
  }
}

}  // namespace
