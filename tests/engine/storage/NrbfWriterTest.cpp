// The record emitter's encodings, byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/NrbfReader.h"
#include "engine/storage/NrbfWriter.h"

namespace {

using namespace engine;
using Bytes = std::vector<std::uint8_t>;

// Each prefix byte carries seven bits of the length, lowest group first, and its high bit says
// that another byte follows. So 127 fits in one byte, 128 becomes 0x80 0x01, and 16384 is the
// first length to need three.
TEST(NrbfWriterTest, LengthPrefixesUseSevenBitGroups) {
  const std::pair<std::size_t, Bytes> cases[] = {
      {0, {0x00}},         {127, {0x7F}},             {128, {0x80, 0x01}},
      {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}, {2097152, {0x80, 0x80, 0x80, 0x01}},
  };
  for (const auto& [length, prefix] : cases) {
    NrbfWriter out;
    out.SerializationHeader(1);
    out.BinaryObjectString(1, std::string(length, 'a'));
    out.MessageEnd();
    const Bytes& bytes = out.Bytes();
    // The header is a type byte and four 32-bit integers, so the prefix starts at byte 22.
    const std::size_t at = 17 + 1 + 4;  // header, record type, object id
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + prefix.size()), prefix) << length;
    // Reading back checks the prefix against the text behind it; the string has id 1, the root the
    // header names, so it comes back as the graph's root.
    const NrbfReadResult result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result.Ok()) << result.Error().Describe();
    EXPECT_EQ(result.Graph().Root().String()->size(), length);
  }
}

// Only the value's bytes are expected, with no type tag. -2 as Int16 is 0xFFFE and goes out as FE
// FF; a char takes one to four bytes; a decimal is text behind its length, here 4.
TEST(NrbfWriterTest, PrimitivesGoOutLittleEndianAndCharsAsUtf8) {
  const std::pair<NrbfPrimitive, Bytes> cases[] = {
      {NrbfPrimitive::Int32(0x01020304), {0x04, 0x03, 0x02, 0x01}},
      {NrbfPrimitive::Int16(-2), {0xFE, 0xFF}},
      {NrbfPrimitive::Double(1.0), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {NrbfPrimitive::Single(-2.0f), {0, 0, 0, 0xC0}},
      {NrbfPrimitive::Boolean(true), {0x01}},
      {NrbfPrimitive::Char(U'A'), {0x41}},
      {NrbfPrimitive::Char(U'\u00e7'), {0xC3, 0xA7}},
      {NrbfPrimitive::Char(U'\u2713'), {0xE2, 0x9C, 0x93}},
      {NrbfPrimitive::Char(U'\U0001F3AE'), {0xF0, 0x9F, 0x8E, 0xAE}},
      {NrbfPrimitive::Decimal("-1.5"), {0x04, '-', '1', '.', '5'}},
  };
  for (const auto& [value, expected] : cases) {
    NrbfWriter out;
    out.Primitive(value);
    EXPECT_EQ(out.Bytes(), expected) << NrbfPrimitiveName(value.Type());
  }
}

// No nulls write no record, one takes a single byte, 2 to 255 a record with a one-byte count, and
// from 256 on the count is a little-endian 32-bit integer.
TEST(NrbfWriterTest, NullRunsTakeTheShortestRecord) {
  const std::pair<std::int32_t, Bytes> cases[] = {
      {0, {}},
      {1, {0x0A}},
      {2, {0x0D, 0x02}},
      {255, {0x0D, 0xFF}},
      {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},
  };
  for (const auto& [count, expected] : cases) {
    NrbfWriter out;
    out.Nulls(count);
    EXPECT_EQ(out.Bytes(), expected) << count;
  }
}

}  // namespace
