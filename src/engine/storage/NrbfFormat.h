#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The numbered vocabulary of the .NET Remoting Binary Format (MS-NRBF): record kinds, member
// type kinds, primitive kinds and array shapes, with the numbers they carry on the wire.
namespace engine {

enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class NrbfArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Names as the standard spells them, for error messages and test output.
std::string_view NrbfRecordName(NrbfRecordType type);
std::string_view NrbfPrimitiveName(NrbfPrimitiveType type);
std::string_view NrbfBinaryTypeName(NrbfBinaryType type);

// Whether a byte read from a file names a kind the format defines. Primitive kinds 17 (Null)
// and 18 (String) are defined but never stand for a value, so they fail IsNrbfValuePrimitive.
bool IsNrbfRecordType(std::uint8_t value);
bool IsNrbfBinaryType(std::uint8_t value);
bool IsNrbfValuePrimitive(std::uint8_t value);
bool IsNrbfArrayType(std::uint8_t value);

// Bytes one value of a fixed-size primitive takes; 0 for Char and Decimal, whose size varies.
std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type);

}  // namespace engine
