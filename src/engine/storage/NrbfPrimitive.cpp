/*
 * Packs any primitive value into a kind, a 64-bit word and, for Decimal, a view of its text. The
 * named constructors and FromBits fill the word in one agreed form: signed integers sign-extended,
 * unsigned ones zero-extended, floating-point values as their raw bits. The As methods check the
 * kind and then undo that form, so a new kind needs both sides to agree. Equality compares the
 * stored form, not the numeric value.
 */
#include "engine/storage/NrbfPrimitive.h"

#include <cstring>

namespace engine {

namespace {

// Widening to int64 first carries the sign through all 64 bits: an SByte of -1 becomes a word of
// all ones, as does an Int64 of -1.
std::uint64_t Signed(std::int64_t value) { return static_cast<std::uint64_t>(value); }

}  // namespace

NrbfPrimitive NrbfPrimitive::Boolean(bool value) { return {NrbfPrimitiveType::Boolean, value ? 1u : 0u}; }
NrbfPrimitive NrbfPrimitive::Byte(std::uint8_t value) { return {NrbfPrimitiveType::Byte, value}; }
NrbfPrimitive NrbfPrimitive::SByte(std::int8_t value) { return {NrbfPrimitiveType::SByte, Signed(value)}; }
NrbfPrimitive NrbfPrimitive::Int16(std::int16_t value) { return {NrbfPrimitiveType::Int16, Signed(value)}; }
NrbfPrimitive NrbfPrimitive::UInt16(std::uint16_t value) { return {NrbfPrimitiveType::UInt16, value}; }
NrbfPrimitive NrbfPrimitive::Int32(std::int32_t value) { return {NrbfPrimitiveType::Int32, Signed(value)}; }
NrbfPrimitive NrbfPrimitive::UInt32(std::uint32_t value) { return {NrbfPrimitiveType::UInt32, value}; }
NrbfPrimitive NrbfPrimitive::Int64(std::int64_t value) { return {NrbfPrimitiveType::Int64, Signed(value)}; }
NrbfPrimitive NrbfPrimitive::UInt64(std::uint64_t value) { return {NrbfPrimitiveType::UInt64, value}; }

NrbfPrimitive NrbfPrimitive::Single(float value) {
  std::uint32_t word;
  // The bits are copied, not converted: 1.0f is stored as 0x3F800000, with the upper half of the
  // word zero.
  std::memcpy(&word, &value, sizeof word);
  return {NrbfPrimitiveType::Single, word};
}

NrbfPrimitive NrbfPrimitive::Double(double value) {
  std::uint64_t word;
  std::memcpy(&word, &value, sizeof word);
  return {NrbfPrimitiveType::Double, word};
}

NrbfPrimitive NrbfPrimitive::Char(char32_t value) { return {NrbfPrimitiveType::Char, value}; }

NrbfPrimitive NrbfPrimitive::Decimal(std::string_view text) {
  return {NrbfPrimitiveType::Decimal, 0, text};
}

NrbfPrimitive NrbfPrimitive::TimeSpan(std::int64_t ticks) {
  return {NrbfPrimitiveType::TimeSpan, Signed(ticks)};
}

NrbfPrimitive NrbfPrimitive::DateTime(std::uint64_t ticksAndKind) {
  return {NrbfPrimitiveType::DateTime, ticksAndKind};
}

NrbfPrimitive NrbfPrimitive::FromBits(NrbfPrimitiveType type, std::uint64_t bits,
                                      std::string_view decimalText) {
  // The reader's slot keeps a text offset in bits for a Decimal. It is dropped here, since
  // otherwise equal texts at different places in a file would compare unequal.
  if (type == NrbfPrimitiveType::Decimal) return {type, 0, decimalText};
  return {type, bits};
}

std::optional<bool> NrbfPrimitive::AsBool() const {
  if (type != NrbfPrimitiveType::Boolean) return std::nullopt;
  return bits != 0;
}

std::optional<std::int32_t> NrbfPrimitive::AsInt32() const {
  if (type != NrbfPrimitiveType::Int32) return std::nullopt;
  // The low 32 bits hold the whole value, so a word of all ones gives back -1.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> NrbfPrimitive::AsInt64() const {
  if (type != NrbfPrimitiveType::Int64) return std::nullopt;
  return static_cast<std::int64_t>(bits);
}

std::optional<char32_t> NrbfPrimitive::AsChar() const {
  if (type != NrbfPrimitiveType::Char) return std::nullopt;
  return static_cast<char32_t>(bits);
}

std::optional<std::string_view> NrbfPrimitive::AsDecimalText() const {
  if (type != NrbfPrimitiveType::Decimal) return std::nullopt;
  return text;
}

std::optional<std::int64_t> NrbfPrimitive::AsTicks() const {
  if (type == NrbfPrimitiveType::TimeSpan) return static_cast<std::int64_t>(bits);
  if (type == NrbfPrimitiveType::DateTime) {
    // The mask removes the kind bits: 0x4000000000000005, a UTC time, gives 5 ticks.
    return static_cast<std::int64_t>(bits & 0x3FFFFFFFFFFFFFFFull);
  }
  return std::nullopt;
}

std::optional<std::int64_t> NrbfPrimitive::AsInteger() const {
  switch (type) {
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Int64:
      // The extension done when the value was made lets one cast serve all these kinds: a UInt32
      // of 4294967295 stays positive, an Int16 of -1 stays -1.
      return static_cast<std::int64_t>(bits);
    case NrbfPrimitiveType::UInt64:
      if (bits > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<std::int64_t>(bits);
    default:
      return std::nullopt;
  }
}

std::optional<double> NrbfPrimitive::AsNumber() const {
  if (type == NrbfPrimitiveType::Double) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  if (type == NrbfPrimitiveType::Single) {
    // A Single sits in the low half of the word, so it is narrowed before its bits are copied out.
    const std::uint32_t word = static_cast<std::uint32_t>(bits);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
  }
  return std::nullopt;
}

bool NrbfPrimitive::operator==(const NrbfPrimitive& other) const {
  return type == other.type && bits == other.bits && text == other.text;
}

}  // namespace engine
