// The reader on files made to order: every construct it must take, and every fault it must
// refuse with the offset and a clear reason.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/storage/NrbfReader.h"
#include "engine/storage/NrbfWriter.h"

namespace {

using namespace engine;
using T = NrbfTypeInfo;
using P = NrbfPrimitiveType;
using Bytes = std::vector<std::uint8_t>;

// Appends single bytes for files the writer refuses to make or makes only in correct form; values
// are cut to eight bits.
void Raw(Bytes& bytes, std::initializer_list<int> values) {
  for (int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
}

// The same lowest-byte-first order the reader expects, negative values included: -1 gives four
// bytes of 255.
void RawI32(Bytes& bytes, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// A root class "Holder" (id 1) whose one member has the given type; its value comes next.
void Holder(NrbfWriter& out, const T& type = T::Object()) {
  // Root id 1 matches the id of the class below. The object is still one value short, so whatever
  // a test writes next is read as that member.
  out.SerializationHeader(1);
  const NrbfWriter::Member members[] = {{"value", type}};
  out.SystemClassWithMembersAndTypes(1, "Holder", members);
}

// Adds the end record, without which a file is refused, and hands over the bytes.
Bytes Finished(NrbfWriter& out) {
  out.MessageEnd();
  return out.TakeBytes();
}

NrbfReadResult Read(const Bytes& bytes) { return NrbfReader::Read(bytes); }

TEST(NrbfReaderTest, ResolvesReferencesWhateverTheirOrder) {
  NrbfWriter out;
  out.SerializationHeader(1);
  // An object may stand before the root; the header names the root by id, not by position.
  out.BinaryObjectString(7, "before the root");
  const NrbfWriter::Member members[] = {{"early", T::String()}, {"late", T::Object()},
                                        {"inner", T::Object()}, {"again", T::Object()}};
  out.SystemClassWithMembersAndTypes(1, "Root", members);
  out.MemberReference(7);
  // Object 9 is defined after the root closes, so the reader can check this reference only once it
  // has seen more of the file.
  out.MemberReference(9);
  const NrbfWriter::Member innerMembers[] = {{"text", T::String()}};
  // Fills the third member in place, with no reference to it. Its one value is the next string,
  // after which reading goes back to the root for the fourth.
  out.SystemClassWithMembersAndTypes(4, "Inner", innerMembers);  // written inline
  out.BinaryObjectString(5, "inline");
  out.MemberReference(5);  // refers into what the inline object just defined
  out.BinaryObjectString(9, "after the root");
  const Bytes bytes = Finished(out);

  const NrbfReadResult result = Read(bytes);
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();
  const NrbfNode root = result.Graph().Root();
  EXPECT_EQ(root.Member("early").String(), "before the root");
  EXPECT_EQ(root.Member("late").String(), "after the root");
  EXPECT_EQ(root.Member("inner").Member("text").String(), "inline");
  // Two routes lead to one object: the reference to id 5 and the member of the inline object.
  EXPECT_TRUE(root.Member("again").SameObject(root.Member("inner").Member("text")));
  EXPECT_EQ(result.Graph().Find(9).String(), "after the root");
  EXPECT_FALSE(result.Graph().Find(8).Exists());
}

TEST(NrbfReaderTest, InlineObjectsKeepTheirParentsValuesInOrder) {
  // Values of an object written inside another's members must not mix with its parent's.
  NrbfWriter out;
  out.SerializationHeader(1);
  out.BinaryLibrary(2, "Lib");
  const NrbfWriter::Member outer[] = {{"before", T::Primitive(P::Int32)},
                                      {"inner", T::Class("Inner", 2)},
                                      {"after", T::Primitive(P::Int32)}};
  out.ClassWithMembersAndTypes(1, "Outer", outer, 2);
  out.Primitive(NrbfPrimitive::Int32(10));
  const NrbfWriter::Member inner[] = {{"x", T::Primitive(P::Int32)}, {"list", T::Object()}};
  // Object ids may be negative; just the ids in a MemberReference have to be positive, and nothing
  // refers to this object that way.
  out.ClassWithMembersAndTypes(-3, "Inner", inner, 2);
  out.Primitive(NrbfPrimitive::Int32(20));
  out.ArraySingleObject(4, 3);
  out.MemberPrimitiveTyped(NrbfPrimitive::Int16(30));
  // A library record between two elements defines something but fills no slot, so the array still
  // waits for two elements.
  out.BinaryLibrary(5, "Announced inline");
  // The second element takes its layout from object -3 while that object is itself unfinished.
  out.ClassWithId(-6, -3);
  out.Primitive(NrbfPrimitive::Int32(40));
  // The first null is the list member of the object just opened and completes it. The second is
  // the array's third element, which completes the array and the inner object, so the 50 goes to
  // the outer object's last member.
  out.ObjectNull();
  out.ObjectNull();
  out.Primitive(NrbfPrimitive::Int32(50));
  const NrbfReadResult result = Read(Finished(out));
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();

  const NrbfNode root = result.Graph().Root();
  EXPECT_EQ(root.Member("before").Int32(), 10);
  EXPECT_EQ(root.Member("after").Int32(), 50);
  const NrbfNode innerNode = root.Member("inner");
  EXPECT_EQ(innerNode.ObjectId(), -3);
  // A reader that kept one running list of values without separating the objects would mix up 20,
  // 40 and 50 here.
  EXPECT_EQ(innerNode.Member("x").Int32(), 20);
  const NrbfNode list = innerNode.Member("list");
  ASSERT_EQ(list.Length(), 3u);
  EXPECT_EQ(list.Element(0).Primitive(), NrbfPrimitive::Int16(30));
  EXPECT_EQ(list.Element(1).ClassName(), "Inner");
  EXPECT_EQ(list.Element(1).Member("x").Int32(), 40);
  EXPECT_TRUE(list.Element(1).Member("list").IsNull());
  EXPECT_TRUE(list.Element(2).IsNull());
  EXPECT_EQ(result.Graph().LibraryName(5), "Announced inline");
}

// Mostly edge values: the ends of the integer ranges, the lowest Decimal and the smallest positive
// one, and the last tick of the year 9999 with kind bits set. The four Chars take one, two, three
// and four bytes in UTF-8.
const NrbfPrimitive everyKind[] = {
    NrbfPrimitive::Boolean(true),
    NrbfPrimitive::Byte(255),
    NrbfPrimitive::SByte(-128),
    NrbfPrimitive::Char(U'A'),
    NrbfPrimitive::Char(U'\u00e7'),
    NrbfPrimitive::Char(U'\u2713'),
    NrbfPrimitive::Char(U'\U0001F3AE'),
    NrbfPrimitive::Decimal("-79228162514264337593543950335"),
    NrbfPrimitive::Decimal("0.0000000000000000000000000001"),
    NrbfPrimitive::Double(-1e300),
    NrbfPrimitive::Int16(-32768),
    NrbfPrimitive::Int32(INT32_MIN),
    NrbfPrimitive::Int64(INT64_MIN),
    NrbfPrimitive::Single(3.25f),
    NrbfPrimitive::TimeSpan(-1),
    NrbfPrimitive::DateTime(3155378975999999999ull | (2ull << 62)),
    NrbfPrimitive::UInt16(65535),
    NrbfPrimitive::UInt32(4294967295u),
    NrbfPrimitive::UInt64(UINT64_MAX),
};

TEST(NrbfReaderTest, PrimitivesOfEveryKindReadBackAsWritten) {
  // As typed members, as boxed values in an object array, and as primitive arrays.
  NrbfWriter out;
  out.SerializationHeader(1);
  // One name for each value, m0 to m18, so a failure can be traced to its kind by number.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::size(everyKind); ++i) {
    names.push_back(std::to_string(i));
    names.back().insert(names.back().begin(), 'm');
  }
  std::vector<NrbfWriter::Member> members;
  for (std::size_t i = 0; i < std::size(everyKind); ++i) {
    members.push_back({names[i], T::Primitive(everyKind[i].Type())});
  }
  members.push_back({"boxed", T::ObjectArray()});
  out.SystemClassWithMembersAndTypes(1, "AllKinds", members);
  // As members the values have no type byte in front; the class record above has already declared
  // their types.
  for (const NrbfPrimitive& value : everyKind) out.Primitive(value);
  out.MemberReference(2);
  out.ArraySingleObject(2, static_cast<std::int32_t>(std::size(everyKind)));
  // In an object array each value brings its own type, since the array says nothing about them.
  for (const NrbfPrimitive& value : everyKind) out.MemberPrimitiveTyped(value);
  for (std::size_t i = 0; i < std::size(everyKind); ++i) {
    // Each array gets id 10 plus its position, and no member refers to it, so it must be found by
    // id. Two elements are written because the second reads correctly only if the first took
    // exactly its own width.
    out.ArraySinglePrimitive(static_cast<std::int32_t>(10 + i), 2, everyKind[i].Type());
    out.Primitive(everyKind[i]);
    out.Primitive(everyKind[i]);
  }
  const NrbfReadResult result = Read(Finished(out));
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();

  const NrbfNode root = result.Graph().Root();
  for (std::size_t i = 0; i < std::size(everyKind); ++i) {
    SCOPED_TRACE(std::string(NrbfPrimitiveName(everyKind[i].Type())) + " #" + std::to_string(i));
    EXPECT_EQ(root.Member(names[i]).Primitive(), everyKind[i]);
    EXPECT_EQ(root.Member("boxed").Element(i).Primitive(), everyKind[i]);
    const NrbfNode array = result.Graph().Find(static_cast<std::int32_t>(10 + i));
    ASSERT_EQ(array.Length(), 2u);
    EXPECT_EQ(array.Element(1).Primitive(), everyKind[i]);
  }
}

TEST(NrbfReaderTest, ArraysOfEveryShapeKeepTheirBounds) {
  NrbfWriter out;
  out.SerializationHeader(1);
  const NrbfWriter::Member members[] = {
      {"offset", T::Object()}, {"grid", T::Object()}, {"jagged", T::Object()}};
  out.SystemClassWithMembersAndTypes(1, "Shapes", members);
  const std::int32_t five[] = {5};
  const std::int32_t fromTen[] = {10};
  // Five values with indexes that start at 10, so the last one is index 14 to .NET.
  out.BinaryArray(2, NrbfArrayType::SingleOffset, {std::data(five), 1}, fromTen,
                  T::Primitive(P::Int16));
  for (std::int16_t v = 0; v < 5; ++v) out.Primitive(NrbfPrimitive::Int16(v));
  const std::int32_t twoByThree[] = {2, 3};
  const std::int32_t lows[] = {-1, 1};
  out.BinaryArray(3, NrbfArrayType::RectangularOffset, twoByThree, lows, T::String());
  out.BinaryObjectString(4, "corner");
  // A grid of 2 by 3 needs six elements: one string, four nulls and one string. The run crosses
  // from the first row into the second.
  out.Nulls(4);
  out.BinaryObjectString(5, "far");
  const std::int32_t two[] = {2};
  // The outer array declares its elements to be Byte arrays; the first is written in place and the
  // second is null.
  out.BinaryArray(6, NrbfArrayType::Jagged, two, {}, T::PrimitiveArray(P::Byte));
  out.ArraySinglePrimitive(7, 1, P::Byte);
  out.Primitive(NrbfPrimitive::Byte(9));
  out.ObjectNull();
  const NrbfReadResult result = Read(Finished(out));
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();
  const NrbfNode root = result.Graph().Root();

  const NrbfNode offset = root.Member("offset");
  EXPECT_EQ(offset.ArrayType(), NrbfArrayType::SingleOffset);
  EXPECT_EQ(offset.LowerBound(0), 10);
  // Element counts from zero and ignores the lower bound: position 4 is the value that .NET calls
  // index 14.
  EXPECT_EQ(offset.Element(4).Primitive(), NrbfPrimitive::Int16(4));
  EXPECT_EQ(offset.ElementType(), T::Primitive(P::Int16));

  const NrbfNode grid = root.Member("grid");
  ASSERT_EQ(grid.Rank(), 2u);
  EXPECT_EQ(grid.Dimension(1), 3);
  EXPECT_EQ(grid.LowerBound(0), -1);
  ASSERT_EQ(grid.Length(), 6u);
  EXPECT_EQ(grid.Element(0).String(), "corner");
  EXPECT_TRUE(grid.Element(3).IsNull());
  // The sixth element in flat order, so the null run must have filled exactly positions 1 to 4.
  EXPECT_EQ(grid.Element(5).String(), "far");

  const NrbfNode jagged = root.Member("jagged");
  EXPECT_EQ(jagged.ElementType(), T::PrimitiveArray(P::Byte));
  EXPECT_EQ(jagged.Element(0).Element(0).Primitive(), NrbfPrimitive::Byte(9));
  EXPECT_TRUE(jagged.Element(1).IsNull());
}

TEST(NrbfReaderTest, UntypedClassesTakeRecordsOrTheLayoutsTheCallerKnows) {
  // Builds the same object twice over, with the count either as a bare value or as a record that
  // states its type.
  auto file = [](bool rawPrimitive) {
    NrbfWriter out;
    out.SerializationHeader(1);
    out.BinaryLibrary(2, "Lib");
    const std::string_view names[] = {"count", "label"};
    // This record form has names but no types, so the file itself cannot say how the next value is
    // stored.
    out.ClassWithMembers(1, "Tally", names, 2);
    if (rawPrimitive) {
      // The bare number starts with byte 12, which is also the record type of BinaryLibrary, so a
      // reader without the layout takes it for a record.
      out.Primitive(NrbfPrimitive::Int32(12));
    } else {
      out.MemberPrimitiveTyped(NrbfPrimitive::Int32(12));
    }
    out.BinaryObjectString(3, "twelve");
    return Finished(out);
  };
  const NrbfReadResult typedValues = Read(file(false));
  ASSERT_TRUE(typedValues.Ok()) << typedValues.Error().Describe();
  EXPECT_EQ(typedValues.Graph().Root().Member("count").Int32(), 12);
  // The value reads well because it names its own type, but the class still declares none.
  EXPECT_FALSE(typedValues.Graph().Root().MemberType(0).has_value());

  // Raw values cannot be told apart from records without the layout...
  EXPECT_FALSE(Read(file(true)).Ok());
  // ...and read once the caller supplies it.
  const T tally[] = {T::Primitive(P::Int32), T::String()};
  const NrbfKnownClass known[] = {{"Tally", tally}};
  NrbfReadOptions options;
  options.knownClasses = known;
  const NrbfReadResult raw = NrbfReader::Read(file(true), options);
  ASSERT_TRUE(raw.Ok()) << raw.Error().Describe();
  EXPECT_EQ(raw.Graph().Root().Member("count").Int32(), 12);
  EXPECT_EQ(raw.Graph().Root().Member("label").String(), "twelve");
  // The type reported now is the one the caller supplied.
  EXPECT_EQ(raw.Graph().Root().MemberType(0), T::Primitive(P::Int32));
}

TEST(NrbfReaderTest, NodesOfTheWrongKindAnswerEmpty) {
  NrbfWriter out;
  Holder(out);
  out.BinaryObjectString(2, "text");
  const NrbfReadResult result = Read(Finished(out));
  ASSERT_TRUE(result.Ok());
  const NrbfNode text = result.Graph().Root().Member("value");
  const NrbfNode missing = result.Graph().Root().Member("no such member");
  // A string object, a member that is not there and a default node must each answer every question
  // with an empty result, so callers can chain lookups without checking each step.
  for (const NrbfNode& node : {text, missing, NrbfNode()}) {
    EXPECT_FALSE(node.Member("value").Exists());
    EXPECT_FALSE(node.Element(0).Exists());
    EXPECT_FALSE(node.MemberAt(0).Exists());
    EXPECT_EQ(node.Length(), 0u);
    EXPECT_EQ(node.MemberCount(), 0u);
    EXPECT_EQ(node.ClassName(), "");
    EXPECT_EQ(node.Int32(), std::nullopt);
    // Asks for a dimension beyond the rank of a node with no rank at all; the answer is 0 and not
    // a failure.
    EXPECT_EQ(node.Dimension(3), 0);
  }
  EXPECT_FALSE(missing.Exists());
  // Two nodes that do not exist are not the same object, so a failed lookup never counts as a
  // match.
  EXPECT_FALSE(missing.SameObject(NrbfNode()));
  // The root is a class object, so it has members but no elements.
  EXPECT_FALSE(result.Graph().Root().Element(0).Exists());

  // A failed read leaves an empty graph behind, not a trap.
  const NrbfReadResult failed = Read({1, 2, 3});
  ASSERT_FALSE(failed.Ok());
  EXPECT_FALSE(failed.Graph().Root().Exists());
  EXPECT_EQ(failed.Graph().ObjectCount(), 0u);
}

// One malformed file: its bytes, where the fault is, and what the error must say.
struct Malformed {
  // Shown in failures and turned into the test's name, so it must stay distinct after punctuation
  // is replaced.
  const char* name;
  // Returns the bytes with the offset at which the reader must report the fault.
  std::function<std::pair<Bytes, std::size_t>()> make;
  // A part of the message is enough; the test searches for it.
  const char* says;
};

// The offset arrives by value, worked out before the end record is added, so a caller may pass the
// current size to mean the next record. Tests about the end of the file pass false to keep it off.
std::pair<Bytes, std::size_t> Fault(NrbfWriter& out, std::size_t at, bool end = true) {
  if (end) out.MessageEnd();
  return {out.TakeBytes(), at};
}

// A typed member whose raw value bytes come next.
std::pair<Bytes, std::size_t> BadPrimitive(P type, std::initializer_list<int> raw) {
  NrbfWriter out;
  Holder(out, T::Primitive(type));
  Bytes bytes = out.TakeBytes();
  // The fault is expected at the first byte of the value, whichever of its bytes is wrong.
  const std::size_t at = bytes.size();
  Raw(bytes, raw);
  // The end record follows, so the value is not also cut short by the end of the file.
  Raw(bytes, {11});
  return {bytes, at};
}

// A string whose length prefix and text are the given bytes.
std::pair<Bytes, std::size_t> BadString(std::initializer_list<int> raw, std::size_t faultInRaw) {
  // The string is itself the root object, which keeps the file down to a header and one record.
  NrbfWriter out;
  out.SerializationHeader(1);
  Bytes bytes = out.TakeBytes();
  // Record type 6 and id 1, after which the length prefix is next. faultInRaw counts from that
  // prefix: 0 blames the prefix, 1 the first byte of a text with a one-byte prefix.
  Raw(bytes, {6});
  RawI32(bytes, 1);
  const std::size_t at = bytes.size() + faultInRaw;
  Raw(bytes, raw);
  Raw(bytes, {11});
  return {bytes, at};
}

// Adds no end record; callers that want one put an 11 in their own bytes.
std::pair<Bytes, std::size_t> RawAfterHolder(std::initializer_list<int> raw, std::size_t faultInRaw = 0) {
  NrbfWriter out;
  Holder(out);
  Bytes bytes = out.TakeBytes();
  const std::size_t at = bytes.size() + faultInRaw;
  Raw(bytes, raw);
  return {bytes, at};
}

// A header takes 17 bytes (its type and four Int32 values), so offset 17 below is the first record
// after it, and larger fixed offsets count on from there.
const Malformed malformed[] = {
    {"an empty file", [] { return std::pair<Bytes, std::size_t>{{}, 0}; }, "the file is empty"},
    {"a file that is not a graph",
     [] { return std::pair<Bytes, std::size_t>{{5, 1, 0, 0, 0}, 0}; },
     "the first record is ClassWithMembersAndTypes"},
    {"format version 2.0",
     [] {
       Bytes bytes{0};
       // Root id, header id, major version and minor version. The major version starts after one
       // type byte and two ids: 1 + 4 + 4 = 9.
       for (std::int32_t v : {1, -1, 2, 0}) RawI32(bytes, v);
       return std::pair<Bytes, std::size_t>{bytes, 9};
     },
     "format version 2.0 is not 1.0"},
    {"an unknown record at the top",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       Bytes bytes = out.TakeBytes();
       Raw(bytes, {0x20, 11});
       return std::pair<Bytes, std::size_t>{bytes, 17};
     },
     "unknown record type 32"},
    {"an unknown record among member values", [] { return RawAfterHolder({19, 11}); },
     "unknown record type 19"},
    {"a remoting call", [] { return RawAfterHolder({21, 11}); }, "not supported"},
    {"a value record outside any object",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.MemberReference(1);
       return Fault(out, 17);
     },
     "MemberReference outside any object"},
    {"a second header",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.SerializationHeader(1);
       return Fault(out, 17);
     },
     "a second SerializationHeaderRecord"},
    {"two objects with one id",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.BinaryObjectString(1, "a");
       // Measured between the two definitions, because the second one is at fault; the message
       // points back to the first.
       const std::size_t at = out.Bytes().size();
       out.BinaryObjectString(1, "b");
       return Fault(out, at);
     },
     "object id 1 is defined twice (first at offset 17)"},
    {"two objects with one id among sparse ids",
     [] {
       NrbfWriter out;
       Holder(out);
       // An id far above the others makes sure that duplicates are noticed for sparse ids as well
       // as for small, dense ones.
       out.MemberReference(1000000);
       out.BinaryObjectString(1000000, "a");
       const std::size_t at = out.Bytes().size();
       out.BinaryObjectString(1000000, "b");
       return Fault(out, at);
     },
     "object id 1000000 is defined twice"},
    {"two class records with one id",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.SystemClassWithMembersAndTypes(1, "A", {});
       // Classes share one id space with strings and arrays, so the same rule applies to their
       // records.
       const std::size_t at = out.Bytes().size();
       out.SystemClassWithMembersAndTypes(1, "B", {});
       return Fault(out, at);
     },
     "object id 1 is defined twice"},
    {"two libraries with one id",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.BinaryLibrary(2, "A");
       const std::size_t at = out.Bytes().size();
       out.BinaryLibrary(2, "B");
       return Fault(out, at);
     },
     "library id 2 is defined twice"},
    {"a reference to an object that is not there",
     [] {
       NrbfWriter out;
       Holder(out);
       const std::size_t at = out.Bytes().size();
       out.MemberReference(5);
       return Fault(out, at);
     },
     "MemberReference to object 5, which the file never defines"},
    {"a reference to id 0",
     [] {
       NrbfWriter out;
       Holder(out);
       const std::size_t at = out.Bytes().size();
       out.MemberReference(0);
       return Fault(out, at);
     },
     "referenced ids are positive"},
    {"a reference to a library id",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       // The number 2 is taken, but by a library, and a library is not an object that a member can
       // refer to.
       out.BinaryLibrary(2, "Lib");
       const NrbfWriter::Member members[] = {{"value", T::Object()}};
       out.SystemClassWithMembersAndTypes(1, "Holder", members);
       const std::size_t at = out.Bytes().size();
       out.MemberReference(2);
       return Fault(out, at);
     },
     "MemberReference to object 2"},
    {"ClassWithId before any class record",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.ClassWithId(1, 7);
       // The type byte and the object's own id take five bytes, so this is where the metadata id
       // starts.
       return Fault(out, 17 + 5);
     },
     "metadata id 7, which no earlier class record defines"},
    {"a class in a library never defined",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.ClassWithMembersAndTypes(1, "C", {}, 9);
       // The whole class record is blamed, at its first byte, and not the library number inside
       // it.
       return Fault(out, 17);
     },
     "class \"C\" names library 9, which no BinaryLibrary record defines"},
    {"an element type in a library never defined",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       const std::int32_t none[] = {0};
       out.BinaryArray(1, NrbfArrayType::Single, none, {}, T::Class("C", 9));
       return Fault(out, 17);
     },
     "array 1's element type names library 9"},
    {"a root that is not in the file",
     [] {
       NrbfWriter out;
       out.SerializationHeader(5);
       out.BinaryObjectString(1, "not the root");
       // The root id is the header's first field, right after the type byte, and it is that field
       // which proves wrong.
       return Fault(out, 1);
     },
     "the root object 5 is not in the file"},
    {"a Boolean of 2", [] { return BadPrimitive(P::Boolean, {2}); }, "a Boolean value is 2, neither 0 nor 1"},
    {"a DateTime past the year 9999",
     [] { return BadPrimitive(P::DateTime, {0x00, 0x40, 0x37, 0xF4, 0x75, 0x28, 0xCA, 0x2B}); },
     "lies beyond the year 9999"},
    {"a Decimal that is not a number", [] { return BadPrimitive(P::Decimal, {3, '1', 'e', '5'}); },
     "a Decimal value \"1e5\" is not a decimal number"},
    {"a Decimal out of range",
     [] {
       // A length of 29 and the digits of 79228162514264337593543950336, one more than the largest
       // Decimal.
       return BadPrimitive(P::Decimal, {29, '7', '9', '2', '2', '8', '1', '6', '2', '5', '1',
                                        '4', '2', '6', '4', '3', '3', '7', '5', '9', '3', '5',
                                        '4', '3', '9', '5', '0', '3', '3', '6'});
     },
     "is not a decimal number in range"},
    {"a Char written overlong", [] { return BadPrimitive(P::Char, {0xC0, 0x80}); },
     "a Char value is not valid UTF-8"},
    {"a Char that is a surrogate", [] { return BadPrimitive(P::Char, {0xED, 0xA0, 0x80}); },
     "a Char value is not valid UTF-8"},
    {"a string with an overlong form", [] { return BadString({2, 0xC0, 0x80}, 1); },
     "a string value is not valid UTF-8"},
    {"a string with a surrogate", [] { return BadString({5, 'a', 'b', 0xED, 0xA0, 0x80}, 3); },
     "a string value is not valid UTF-8"},
    {"a string cut inside a character", [] { return BadString({5, 'a', 'b', 'c', 0xE2, 0x9C}, 4); },
     "a string value is not valid UTF-8"},
    {"a string past U+10FFFF", [] { return BadString({4, 0xF4, 0x90, 0x80, 0x80}, 1); },
     "a string value is not valid UTF-8"},
    {"a length prefix past 31 bits", [] { return BadString({0xFF, 0xFF, 0xFF, 0xFF, 0x08}, 0); },
     "is not a valid 7-bit encoded length"},
    {"a length prefix of six bytes", [] { return BadString({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, 0); },
     "is not a valid 7-bit encoded length"},
    {"a length beyond the file", [] { return BadString({0x7F, 'a', 'b'}, 0); },
     "a string value claims 127 bytes, only 3 left"},
    {"a negative member count",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.SystemClassWithMembersAndTypes(1, "C", {});
       Bytes bytes = out.TakeBytes();
       // A class with no members ends with its member count, so cutting four bytes removes exactly
       // that count and a negative one can take its place.
       bytes.resize(bytes.size() - 4);
       const std::size_t at = bytes.size();
       RawI32(bytes, -1);
       Raw(bytes, {11});
       return std::pair<Bytes, std::size_t>{bytes, at};
     },
     "a member count -1 is negative"},
    {"a member type kind the format lacks",
     [] {
       NrbfWriter out;
       Holder(out, T::Primitive(P::Int32));
       Bytes bytes = out.TakeBytes();
       const std::size_t at = bytes.size() - 2;  // the kind byte, then its primitive type
       // The format's kinds run from 0 to 7, so 8 is the first that means nothing.
       bytes[at] = 8;
       return std::pair<Bytes, std::size_t>{bytes, at};
     },
     "member \"value\" has type kind 8"},
    {"primitive type 4, which is unused", [] {
       NrbfWriter out;
       Holder(out, T::Primitive(static_cast<P>(4)));
       // The primitive type is the last byte of the class record, hence the size less one. No end
       // record is needed, as reading stops at the type.
       return Fault(out, out.Bytes().size() - 1, false);
     },
     "primitive type 4 does not name a value type"},
    {"MemberPrimitiveTyped of the String type",
     [] { return RawAfterHolder({8, 18, 1, 'a', 11}, 1); }, "primitive type 18 does not name a value type"},
    {"an array shape the format lacks",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       const std::int32_t one[] = {1};
       out.BinaryArray(1, static_cast<NrbfArrayType>(6), one, {}, T::Object());
       // Header 17, record type 1, array id 4: the shape byte stands at 22.
       return Fault(out, 22);
     },
     "array shape 6 is not defined"},
    {"an array of rank 0",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.BinaryArray(1, NrbfArrayType::Rectangular, {}, {}, T::Object());
       // The rank follows the shape byte, one further on.
       return Fault(out, 23);
     },
     "array rank 0 is outside 1 to 32"},
    {"a single array of rank 2",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       const std::int32_t two[] = {1, 1};
       out.BinaryArray(1, NrbfArrayType::Single, two, {}, T::Object());
       // The rank itself would be valid for a grid; it is wrong only together with the single
       // shape.
       return Fault(out, 23);
     },
     "a single or jagged array has rank 2, not 1"},
    {"a negative array length",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.ArraySingleObject(1, -1);
       return Fault(out, 22);
     },
     "an array length -1 is negative"},
    {"a null run among a class's members",
     [] {
       NrbfWriter out;
       Holder(out);
       const std::size_t at = out.Bytes().size();
       // Even a run of one null is refused here, although a plain ObjectNull would fill the
       // member.
       out.ObjectNullMultiple256(1);
       return Fault(out, at);
     },
     "null runs belong in arrays"},
    {"a null run past the array's end",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.ArraySingleObject(1, 3);
       // One of the three slots is used up, so the run of three is one longer than would fit if
       // the array were empty of values, and too long for the two left.
       out.ObjectNull();
       const std::size_t at = out.Bytes().size();
       out.ObjectNullMultiple256(3);
       return Fault(out, at);
     },
     "a run of 3 nulls overruns the 2 elements left in array 1"},
    {"a run of no nulls",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.ArraySingleString(1, 3);
       const std::size_t at = out.Bytes().size();
       // A run that fills nothing would leave the array waiting just as before, so it is treated
       // as a fault.
       out.ObjectNullMultiple(0);
       return Fault(out, at);
     },
     "a run of 0 nulls"},
    {"an object where a string belongs",
     [] {
       NrbfWriter out;
       Holder(out, T::String());
       const std::size_t at = out.Bytes().size();
       // The member was declared as a string, so the record type alone settles the refusal before
       // the object matters.
       out.SystemClassWithMembersAndTypes(2, "NotAString", {});
       return Fault(out, at);
     },
     "SystemClassWithMembersAndTypes where a value of kind String belongs"},
    {"a string where an array belongs",
     [] {
       NrbfWriter out;
       Holder(out, T::ObjectArray());
       const std::size_t at = out.Bytes().size();
       out.BinaryObjectString(2, "not an array");
       return Fault(out, at);
     },
     "BinaryObjectString where a value of kind ObjectArray belongs"},
    {"MessageEnd inside an object",
     [] {
       NrbfWriter out;
       Holder(out);
       // The size is taken before the end record is written, so it is the position of that record.
       return Fault(out, out.Bytes().size());
     },
     "MessageEnd while object 1 still expects 1 values"},
    {"no MessageEnd",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.BinaryObjectString(1, "a");
       // With nothing added, the offset is the length of the file, where the next record should
       // have begun.
       return Fault(out, out.Bytes().size(), false);
     },
     "the file ends without a MessageEnd record"},
    {"bytes after MessageEnd",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.BinaryObjectString(1, "a");
       out.MessageEnd();
       const std::size_t at = out.Bytes().size();
       // ObjectNull is a single byte, which gives the count in the message.
       out.ObjectNull();
       return Fault(out, at, false);
     },
     "1 bytes follow the MessageEnd record"},
};

// The test library calls this when it prints a parameter; without it a failure would show the
// struct's raw bytes.
void PrintTo(const Malformed& file, std::ostream* out) { *out << file.name; }

class NrbfMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(NrbfMalformedTest, IsRefusedWithItsOffsetAndReason) {
  // The file is built inside the test, so a problem while building belongs to that one case.
  const auto [bytes, at] = GetParam().make();
  const NrbfReadResult result = Read(bytes);
  ASSERT_FALSE(result.Ok()) << "read a file with " << GetParam().name;
  // The offset and the reason are checked apart: a correct message at the wrong place still fails.
  EXPECT_EQ(result.Error().offset, at) << result.Error().Describe();
  EXPECT_NE(result.Error().message.find(GetParam().says), std::string::npos)
      << result.Error().Describe();
  std::string prefix = "offset ";
  prefix += std::to_string(at);
  prefix += ": ";
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // description begins with the prefix.
  EXPECT_EQ(result.Error().Describe().rfind(prefix, 0), 0u);
}

std::string CaseName(const ::testing::TestParamInfo<Malformed>& info) {
  std::string name;
  // Test names may hold only letters, digits and underscores, so "format version 2.0" becomes
  // format_version_2_0. The cast is needed because isalnum is undefined for negative values.
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, NrbfMalformedTest, ::testing::ValuesIn(malformed), CaseName);

// Declarations of billions with almost nothing behind them.
struct Huge {
  const char* name;
  std::function<Bytes()> make;
  // The wording matters: it shows that the declared size was refused, and not that the file simply
  // ran out.
  const char* says;
};

const Huge huge[] = {
    {"two billion Int32 values",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       // The array is declared and no value follows. Two billion values of four bytes give the
       // eight billion bytes in the message.
       out.ArraySinglePrimitive(1, 2000000000, P::Int32);
       return out.TakeBytes();
     },
     "an array of 2000000000 Int32 values needs at least 8000000000 bytes"},
    {"two billion Decimal values",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       // A Decimal is stored as text of varying length, so the reader can count on no more than
       // one byte for each.
       out.ArraySinglePrimitive(1, 2000000000, P::Decimal);
       return out.TakeBytes();
     },
     "needs at least 2000000000 bytes"},
    {"two billion objects",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.ArraySingleObject(1, 2000000000);
       return out.TakeBytes();
     },
     "an array of 2000000000 elements cannot be held"},
    {"two billion nulls in one run",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.ArraySingleString(1, 2000000000);
       // Here the elements really are supplied, by a record of five bytes. A check of the declared
       // length against the bytes left would not be enough, so runs of nulls need a limit of their
       // own.
       out.ObjectNullMultiple(2000000000);
       out.MessageEnd();
       return out.TakeBytes();
     },
     "cannot be held"},
    {"two billion class instances",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.BinaryLibrary(2, "Lib");
       const std::int32_t length[] = {2000000000};
       out.BinaryArray(1, NrbfArrayType::Single, length, {}, T::Class("C", 2));
       return out.TakeBytes();
     },
     "cannot be held"},
    {"a grid whose size overflows",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       // The product is 4294967296, which becomes 0 in 32 bits; computed that way, the grid would
       // look empty.
       const std::int32_t lengths[] = {65536, 65536};
       out.BinaryArray(1, NrbfArrayType::Rectangular, lengths, {}, T::Primitive(P::Byte));
       return out.TakeBytes();
     },
     "more than .NET can hold"},
    {"two billion members",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       out.SystemClassWithMembers(1, "C", {});
       Bytes bytes = out.TakeBytes();
       // The member count closes the record of a class without members, so it can be swapped for a
       // huge one.
       bytes.resize(bytes.size() - 4);
       RawI32(bytes, 2000000000);
       return bytes;
     },
     "declares 2000000000 members"},
    {"a string of two gigabytes",
     [] {
       NrbfWriter out;
       out.SerializationHeader(1);
       Bytes bytes = out.TakeBytes();
       // Record type 6, id 1, then a five-byte length: four groups of seven set bits and a last
       // group of 7, which makes 2147483647, the largest length allowed.
       Raw(bytes, {6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07});
       return bytes;
     },
     "claims 2147483647 bytes"},
};

// Reads in a child process whose address space is capped a little above what it already
// maps, so an allocation anywhere near the declared size kills it instead of passing unseen.
[[noreturn]] void ReadUnderTightMemory(const Bytes& bytes, const std::string& says) {
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    // The first number in statm is the mapped size in pages. If it cannot be read, pages stays 0
    // and the child gives up below.
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  // Leaves 64 MiB above what is already mapped: enough to read a tiny file, far too little for two
  // billion elements of any size.
  const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64u << 20);
  const rlimit limit{cap, cap};
  // Exit code 3 keeps a failed setup apart from code 1, a wrong answer from the reader; both fail
  // the test.
  if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
  const NrbfReadResult result = NrbfReader::Read(bytes);
  // Leaves at once, without exit handlers or destructors, so nothing but the read decides the
  // result.
  std::_Exit(!result.Ok() && result.Error().message.find(says) != std::string::npos ? 0 : 1);
}

#if defined(__SANITIZE_ADDRESS__)
// Some compilers announce the sanitizer with this macro, others through __has_feature, so both are
// asked.
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The question needs an #if of its own, inside the check that __has_feature exists; a compiler
// without it could not parse the two in one condition.
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

void PrintTo(const Huge& file, std::ostream* out) { *out << file.name; }

class NrbfHugeTest : public ::testing::TestWithParam<Huge> {};

TEST_P(NrbfHugeTest, IsRefusedWithoutALargeAllocation) {
  if (addressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory defeats an address-space cap";
  // This style starts the test program anew for the child instead of only forking, so the child
  // begins with little memory mapped and no threads left over from the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Built before the limit is set, so only the read itself runs under it.
  const Bytes bytes = GetParam().make();
  // The empty pattern accepts any output; the exit code alone tells whether the reader refused the
  // file with the right words.
  EXPECT_EXIT(ReadUnderTightMemory(bytes, GetParam().says), ::testing::ExitedWithCode(0), "");
}

std::string HugeName(const ::testing::TestParamInfo<Huge>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Declarations, NrbfHugeTest, ::testing::ValuesIn(huge), HugeName);

TEST(NrbfReaderTest, NullRunsStopAtTheLimit) {
  // 500 nulls paid for byte by byte, then runs of 1500 and 1000: the array's length passes
  // the first check (bytes left plus the run allowance), the second run breaks the allowance.
  NrbfWriter out;
  out.SerializationHeader(1);
  // The 3000 slots are filled exactly by 500 single nulls and runs of 1500 and 1000.
  out.ArraySingleObject(1, 3000);
  for (int i = 0; i < 500; ++i) out.ObjectNull();
  out.Nulls(1500);
  const std::size_t at = out.Bytes().size();
  out.Nulls(1000);
  out.MessageEnd();
  NrbfReadOptions options;
  // The runs add up to 2500, one more than this. The length still passes at first: the 511 bytes
  // after the array's header plus 2499 make 3010, which is above 3000.
  options.maxNullRunSlots = 2499;
  // The bytes are read in place and not taken, because the same file is read again with another
  // limit.
  const NrbfReadResult result = NrbfReader::Read(out.Bytes(), options);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().offset, at) << result.Error().Describe();
  EXPECT_NE(result.Error().message.find("the 2499 nulls a file may declare"), std::string::npos);
  // One more makes the total fit exactly, so the limit itself is still allowed.
  options.maxNullRunSlots = 2500;
  EXPECT_TRUE(NrbfReader::Read(out.Bytes(), options).Ok());
}

TEST(NrbfReaderTest, CyclesReadAndWalkWithoutEnd) {
  NrbfWriter out;
  out.SerializationHeader(1);
  const NrbfWriter::Member members[] = {{"self", T::Object()}, {"loop", T::Object()}};
  out.SystemClassWithMembersAndTypes(1, "Knot", members);
  // Refers to the object whose members are still being read, so the reader must accept an id that
  // is begun but not finished.
  out.MemberReference(1);
  out.MemberReference(2);
  // The array's first element is the array itself and its second is the root, which makes two
  // cycles that cross.
  out.ArraySingleObject(2, 2);
  out.MemberReference(2);
  out.MemberReference(1);
  const NrbfReadResult result = Read(Finished(out));
  ASSERT_TRUE(result.Ok()) << result.Error().Describe();
  const NrbfNode root = result.Graph().Root();
  NrbfNode node = root;
  // Each step goes back to the same object. A million of them show that following a reference
  // costs no growing depth or storage that would end the walk.
  for (int i = 0; i < 1000000; ++i) node = node.Member("self");
  EXPECT_TRUE(node.SameObject(root));
  const NrbfNode loop = root.Member("loop");
  EXPECT_TRUE(loop.Element(0).Element(0).SameObject(loop));
  // From the array to the root, to the array again, and to the root once more.
  EXPECT_TRUE(loop.Element(1).Member("loop").Element(1).SameObject(root));
}

TEST(NrbfReaderTest, DeepInlineNestingNeedsNoDeepStack) {
  // Each level is written inside its parent's values; a recursive reader would need a stack
  // frame per level.
  constexpr int depth = 200000;
  NrbfWriter classes;
  classes.SerializationHeader(1);
  classes.BinaryLibrary(2, "Lib");
  const NrbfWriter::Member members[] = {{"next", T::Class("Link", 2)}};
  classes.ClassWithMembersAndTypes(1, "Link", members, 2);
  // Each record is the value of the previous object's only member, so none of them is finished
  // when the next one opens.
  for (int level = 0; level < depth; ++level) classes.ClassWithId(10 + level, 1);
  // The innermost member gets a null, and with it all the open objects are completed at once.
  classes.ObjectNull();
  NrbfWriter arrays;
  arrays.SerializationHeader(1);
  // The same depth through arrays of one element, since a reader may handle array elements and
  // class members on different paths.
  for (int level = 0; level < depth; ++level) arrays.ArraySingleObject(1 + level, 1);
  // The arrays use ids 1 to 200000, so this id is free.
  arrays.BinaryObjectString(depth + 5, "bottom");

  const NrbfReadResult chain = Read(Finished(classes));
  ASSERT_TRUE(chain.Ok()) << chain.Error().Describe();
  NrbfNode node = chain.Graph().Root();
  for (int level = 0; level < depth; ++level) node = node.Member("next");
  // The first step leads from the root to object 10, so 200000 steps end at object 200009.
  EXPECT_EQ(node.ObjectId(), 10 + depth - 1);
  EXPECT_TRUE(node.Member("next").IsNull());

  const NrbfReadResult nested = Read(Finished(arrays));
  ASSERT_TRUE(nested.Ok()) << nested.Error().Describe();
  node = nested.Graph().Root();
  // One step for each level, the last of which leaves the innermost array and arrives at the
  // string.
  for (int level = 0; level < depth; ++level) node = node.Element(0);
  EXPECT_EQ(node.String(), "bottom");
}

}  // namespace
