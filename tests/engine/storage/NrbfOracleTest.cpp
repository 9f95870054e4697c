// The codec against .NET's own BinaryFormatter (mono), both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "NrbfOracleRunner.h"
#include "NrbfTestSupport.h"
#include "engine/storage/NrbfReader.h"
#include "support/OracleFixture.h"

namespace {

using namespace engine;
using nrbf_test::Listing;
using nrbf_test::ReadBytes;
using nrbf_test::WriteBytes;

// Passes bytes between the codec and mono through files in the oracle's scratch folder. The file
// names are fixed, so a later call overwrites what an earlier one left, and MonoWrites hands back
// the bytes themselves, not a path.
class NrbfOracleTest : public OracleFixture {
 protected:
  std::filesystem::path File(const std::string& name) const { return oracle->Scratch() / name; }

  // The oracle writes the list a listing describes; the bytes it wrote.
  std::vector<std::uint8_t> MonoWrites(const std::string& listing) {
    const auto listingFile = File("listing.txt");
    WriteBytes(listingFile, {listing.begin(), listing.end()});
    const auto out = File("mono.dat");
    const auto run = oracle->Run({"write-missions", out.string(), listingFile.string()});
    // A failed run is reported with the oracle's own output but does not end the test, since a
    // function that returns a value cannot use ASSERT.
    EXPECT_EQ(run.status, 0) << run.text;
    return ReadBytes(out);
  }

  // The oracle reads these bytes and prints their listing.
  NrbfOracleRunner::Output MonoReads(const std::vector<std::uint8_t>& bytes) {
    // The status is returned unchecked because one test needs the oracle to fail on its input.
    const auto in = File("game.dat");
    WriteBytes(in, bytes);
    return oracle->Run({"read-missions", in.string()});
  }
};

// Listings the game can write (no entry without a step array), from nothing to a null tail
// long enough for ObjectNullMultiple.
const char* const writableListings[] = {
    "capacity 0\n",
    "capacity 4\nf0\n",
    "capacity 4\nt5 f2 f0 f0 f0\nf0 f0 f0 f0 f0\nt500 t1000 f20 f0 f0\nt-2147483648 f2147483647 f0 f0 f0\n",
    "capacity 8\nt3 f0 f7\n-\nt1\nf2\nf9 t9\n",
    "capacity 300\nt1 f2\n",
};

TEST_F(NrbfOracleTest, MonoWrittenMissionsReadAsWritten) {
  // The null line is an entry without a step array. The game's writer is not asked for one, so
  // this listing stays out of writableListings and is tried only for reading.
  const std::string withNullArray = "capacity 4\nt1\nnull\n-\n";
  std::vector<std::string> listings(std::begin(writableListings), std::end(writableListings));
  listings.push_back(withNullArray);
  listings.push_back(nrbf_test::GridListing(9, 3));
  for (const std::string& listing : listings) {
    const auto bytes = MonoWrites(listing);
    const NrbfReadResult result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result.Ok()) << listing << result.Error().Describe();
    // The graph is turned back into the text the oracle was given, so one comparison covers the
    // capacity, the order of the entries and their values.
    EXPECT_EQ(Listing(result.Graph()), listing);
  }
}

TEST_F(NrbfOracleTest, GameWrittenMissionsReadByMono) {
  for (const char* listing : writableListings) {
    // The library name is left at its default here; the byte comparison in the next test has to
    // pass the oracle's.
    const auto run = MonoReads(nrbf_test::WriteMissions(listing));
    EXPECT_EQ(run.status, 0) << run.text;
    // text holds stdout and stderr together, so a stray message from mono fails this as surely as
    // a wrong value.
    EXPECT_EQ(run.text, listing);
  }
}

TEST_F(NrbfOracleTest, GameWritesTheBytesMonoWrites) {
  // With the same library name the two writers agree byte for byte: same records, same
  // order, same ids, same null tail.
  const std::string library = oracle->LibraryName();
  ASSERT_FALSE(library.empty());
  std::vector<std::string> listings(std::begin(writableListings), std::end(writableListings));
  listings.push_back(nrbf_test::GridListing(4, 5));
  for (const std::string& listing : listings) {
    EXPECT_EQ(nrbf_test::WriteMissions(listing, library), MonoWrites(listing)) << listing;
  }
}

TEST_F(NrbfOracleTest, MonoRefusesAGameFileWithAMissingStep) {
  // The oracle is a real check, not an echo: a file whose step array points at an object that
  // is not there fails in .NET too (our reader calls it a dangling reference).
  auto bytes = nrbf_test::WriteMissions("capacity 4\nt1 f2\n");
  // The 15 bytes are 14 for the step and 1 for MessageEnd. The step takes 1 byte of record type,
  // two 4-byte ids and 5 bytes of member values; the array before it still refers to its id.
  bytes.resize(bytes.size() - 15);  // drop the second step (a 14-byte ClassWithId) and MessageEnd
  // Record type 11 is MessageEnd. Putting it back lets the stream end properly, so the missing
  // object is the only thing wrong with it.
  bytes.push_back(11);
  EXPECT_FALSE(NrbfReader::Read(bytes).Ok());
  EXPECT_NE(MonoReads(bytes).status, 0);
}

// Takes WithParamInterface and not TestWithParam, which would bring in a second testing::Test base
// beside the fixture's own.
class NrbfOracleSampleTest : public NrbfOracleTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(NrbfOracleSampleTest, GeneralSampleReadsWithEveryKindOfValue) {
  const auto path = File("general.dat");
  std::vector<std::string> arguments = {"write-general", path.string()};
  // For typed no third argument is passed. The checks below are the same for both styles, so the
  // reader has to reach one result however the types were written.
  if (std::string(GetParam()) == "untyped") arguments.push_back("untyped");
  const auto run = oracle->Run(arguments);
  ASSERT_EQ(run.status, 0) << run.text;
  const NrbfReadResult result = nrbf_test::ReadWithSampleLayouts(ReadBytes(path));
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();
  const NrbfNode root = result.Graph().Root();

  EXPECT_EQ(root.ClassName(), "Sample");
  EXPECT_EQ(root.LibraryName(), oracle->LibraryName());
  EXPECT_EQ(root.Member("flag").Bool(), true);
  EXPECT_EQ(root.Member("u8").Primitive()->AsInteger(), 200);
  EXPECT_EQ(root.Member("s8").Primitive()->AsInteger(), -100);
  // A char is stored as UTF-8 and this one takes two bytes, C3 A7, so reading a single byte would
  // leave the reader out of step.
  EXPECT_EQ(root.Member("letter").Primitive()->AsChar(), U'\u00e7');
  EXPECT_EQ(root.Member("s16").Primitive()->AsInteger(), -30000);
  EXPECT_EQ(root.Member("u16").Primitive()->AsInteger(), 60000);
  EXPECT_EQ(root.Member("s32").Int32(), -2000000000);
  EXPECT_EQ(root.Member("u32").Primitive()->AsInteger(), 4000000000);
  EXPECT_EQ(root.Member("s64").Primitive()->AsInt64(), -9000000000000000000);
  // This is above the int64 limit of 9223372036854775807, so the value is compared as raw bits and
  // AsInteger has to give nothing rather than a wrapped number.
  EXPECT_EQ(root.Member("u64").Primitive()->Bits(), 18000000000000000000u);
  EXPECT_EQ(root.Member("u64").Primitive()->AsInteger(), std::nullopt);
  EXPECT_EQ(root.Member("f32").Primitive()->AsNumber(), 1.5);
  EXPECT_EQ(root.Member("f64").Primitive()->AsNumber(), -0.25);
  // The scale is part of a decimal, so the trailing zero must survive: -12.50, not -12.5.
  EXPECT_EQ(root.Member("money").Primitive()->AsDecimalText(), "-12.50");
  const NrbfPrimitive when = *root.Member("when").Primitive();
  EXPECT_EQ(when.AsTicks(), 638448066000000000);  // 2024-02-29 12:30
  // A DateTime keeps its ticks in the low 62 bits and its kind in the top two, so the shift leaves
  // the kind alone.
  EXPECT_EQ(when.Bits() >> 62, 1u);                 // UTC
  // Ticks are 100 ns, so 900000000 of them are 90 seconds.
  EXPECT_EQ(root.Member("span").Primitive()->AsTicks(), 900000000);

  EXPECT_EQ(root.Member("text").String(), "Olá, mundo ✓ 🎮");
  // Equal text would not be enough: the second member must lead to the very same string object.
  EXPECT_TRUE(root.Member("again").SameObject(root.Member("text")));
  EXPECT_TRUE(root.Member("nothing").IsNull());
  EXPECT_EQ(root.Member("boxed").Int32(), 42);
  EXPECT_EQ(root.Member("boxedText").String(), "boxed");

  const NrbfNode point = root.Member("point");
  EXPECT_EQ(point.ClassName(), "Point");
  EXPECT_EQ(point.Member("y").Int32(), -4);
  EXPECT_EQ(root.Member("points").Element(1).Member("x").Int32(), 5);

  const NrbfNode numbers = root.Member("numbers");
  EXPECT_EQ(numbers.Record(), NrbfRecordType::ArraySinglePrimitive);
  ASSERT_EQ(numbers.Length(), 3u);
  EXPECT_EQ(numbers.Element(1).Int32(), -2);

  const NrbfNode words = root.Member("words");
  EXPECT_EQ(words.Record(), NrbfRecordType::ArraySingleString);
  EXPECT_TRUE(words.Element(1).IsNull());
  EXPECT_TRUE(words.Element(2).SameObject(words.Element(0)));

  const NrbfNode things = root.Member("things");
  EXPECT_EQ(things.Record(), NrbfRecordType::ArraySingleObject);
  ASSERT_EQ(things.Length(), 300u);
  EXPECT_EQ(things.Element(0).Primitive()->AsNumber(), 1.5);
  EXPECT_EQ(things.Element(1).String(), "x");
  EXPECT_TRUE(things.Element(2).IsNull());
  EXPECT_TRUE(things.Element(298).IsNull());
  // The last element refers back to the root. A run of nulls counted one too long or too short
  // would put something else at this index.
  EXPECT_TRUE(things.Element(299).SameObject(root));

  const NrbfNode grid = root.Member("grid");
  EXPECT_EQ(grid.ArrayType(), NrbfArrayType::Rectangular);
  ASSERT_EQ(grid.Rank(), 2u);
  EXPECT_EQ(grid.Dimension(0), 2);
  EXPECT_EQ(grid.Dimension(1), 3);
  // Elements are numbered row by row, so with 3 columns this one is 1 * 3 + 1 = 4.
  EXPECT_EQ(grid.Element(4).Int32(), 5);  // row 1, column 1

  const NrbfNode jagged = root.Member("jagged");
  EXPECT_EQ(jagged.ArrayType(), NrbfArrayType::Jagged);
  EXPECT_EQ(jagged.Element(0).Element(0).Int32(), 1);
  // A null row and an empty row must stay distinct: this one is no array at all, the next is an
  // array of length 0.
  EXPECT_TRUE(jagged.Element(1).IsNull());
  EXPECT_TRUE(jagged.Element(2).IsArray());
  EXPECT_EQ(jagged.Element(2).Length(), 0u);

  // .NET writes an enum as a class with the single field value__, so the number is one level below
  // the member.
  EXPECT_EQ(root.Member("shade").Member("value__").Int32(), 7);
  const NrbfNode chain = root.Member("chain");
  EXPECT_EQ(chain.Member("next").Member("name").String(), "second");
  // The chain is a cycle of two, so code that follows next until null would never end.
  EXPECT_TRUE(chain.Member("next").Member("next").SameObject(chain));
  const NrbfNode list = root.Member("list");
  // A List is written as its private fields. _items is the backing array and may be longer than
  // the list, so _size tells how many elements count.
  EXPECT_EQ(list.Member("_size").Int32(), 3);
  EXPECT_EQ(list.Member("_items").Element(2).Int32(), 9);
  EXPECT_TRUE(root.Member("self").SameObject(root));
}

INSTANTIATE_TEST_SUITE_P(TypeStyles, NrbfOracleSampleTest, ::testing::Values("typed", "untyped"));

}  // namespace

namespace {

// Not a check: refreshes the fuzzer's seed corpus (fuzz/corpus/nrbf) when asked with
// BRIMVAULT_NRBF_CORPUS_OUT=<folder>, from both writers.
TEST_F(NrbfOracleTest, RefreshesTheSeedCorpusWhenAsked) {
  const char* out = std::getenv("BRIMVAULT_NRBF_CORPUS_OUT");
  // Without the variable the test stops here, before any folder or file is made.
  if (out == nullptr) GTEST_SKIP() << "set BRIMVAULT_NRBF_CORPUS_OUT to refresh the seed corpus";
  const std::filesystem::path folder = out;
  std::filesystem::create_directories(folder);
  const std::pair<const char*, std::string> listings[] = {
      {"empty", "capacity 0\n"},
      {"4x5", nrbf_test::GridListing(4, 5)},
      {"mixed", "capacity 8\nt3 f0 f7\n-\nnull\nt1\nf2\n"},
      {"long_tail", "capacity 300\nt1 f2\n"},
  };
  for (const auto& [name, listing] : listings) {
    WriteBytes(folder / (std::string("mono_") + name + ".dat"), MonoWrites(listing));
    // The game's writer is not given a listing with a null line, so mixed yields a mono_ file and
    // no game_ one.
    if (listing.find("null") == std::string::npos) {
      WriteBytes(folder / (std::string("game_") + name + ".dat"), nrbf_test::WriteMissions(listing));
    }
  }
  WriteBytes(folder / "game_capacity8.dat", nrbf_test::WriteMissions(nrbf_test::GridListing(5, 2)));
  for (const char* style : {"typed", "untyped"}) {
    const auto path = folder / (std::string("mono_general_") + style + ".dat");
    // The oracle writes straight into the corpus folder here, while the mono_ files above pass
    // through the scratch folder first.
    EXPECT_EQ(oracle->Run({"write-general", path.string(), style}).status, 0);
  }
}

}  // namespace
