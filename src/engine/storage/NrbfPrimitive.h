#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/storage/NrbfFormat.h"

namespace engine {

// One primitive value of the format with its kind: what a typed member holds, what
// MemberPrimitiveTyped carries, one element of a primitive array. Small and copyable; a
// Decimal's text is viewed, not owned (in a read graph it lives as long as the graph).
class NrbfPrimitive {
 public:
  static NrbfPrimitive Boolean(bool value);
  static NrbfPrimitive Byte(std::uint8_t value);
  static NrbfPrimitive SByte(std::int8_t value);
  static NrbfPrimitive Int16(std::int16_t value);
  static NrbfPrimitive UInt16(std::uint16_t value);
  static NrbfPrimitive Int32(std::int32_t value);
  static NrbfPrimitive UInt32(std::uint32_t value);
  static NrbfPrimitive Int64(std::int64_t value);
  static NrbfPrimitive UInt64(std::uint64_t value);
  static NrbfPrimitive Single(float value);
  static NrbfPrimitive Double(double value);
  // A Unicode code point outside the surrogate range; .NET writes it as UTF-8.
  static NrbfPrimitive Char(char32_t value);
  // The invariant decimal text .NET writes, such as "-12.50".
  static NrbfPrimitive Decimal(std::string_view text);
  static NrbfPrimitive TimeSpan(std::int64_t ticks);
  // The DateTime wire word: ticks in the low 62 bits, the kind (0 unspecified, 1 UTC,
  // 2 local) in the top two.
  static NrbfPrimitive DateTime(std::uint64_t ticksAndKind);
  // Any kind from its wire bits (sign- or zero-extended integers, float bits of Single);
  // used by the reader, which has already checked the bits.
  static NrbfPrimitive FromBits(NrbfPrimitiveType type, std::uint64_t bits,
                                std::string_view decimalText = {});

  NrbfPrimitiveType Type() const { return type; }
  std::uint64_t Bits() const { return bits; }

  // Each of these is empty unless the value has exactly that kind.
  std::optional<bool> AsBool() const;
  std::optional<std::int32_t> AsInt32() const;
  std::optional<std::int64_t> AsInt64() const;
  std::optional<char32_t> AsChar() const;
  std::optional<std::string_view> AsDecimalText() const;
  // Ticks of a TimeSpan, or of a DateTime without its kind bits.
  std::optional<std::int64_t> AsTicks() const;

  // Any integer kind whose value fits an int64 (a UInt64 above its range gives empty).
  std::optional<std::int64_t> AsInteger() const;
  // Single or Double.
  std::optional<double> AsNumber() const;

  bool operator==(const NrbfPrimitive& other) const;

 private:
  NrbfPrimitive(NrbfPrimitiveType type, std::uint64_t bits, std::string_view text = {})
      : type(type), bits(bits), text(text) {}

  NrbfPrimitiveType type;
  std::uint64_t bits;
  std::string_view text;
};

}  // namespace engine
