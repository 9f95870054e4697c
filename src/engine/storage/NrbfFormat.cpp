/*
 * Turns the format's numbers into names, validity checks and sizes. The IsNrbf tests take a raw
 * byte, so they can run before it is cast to an enum; the name and size functions take the enum
 * and still have an answer for a number they do not list. Nothing here keeps state, and the names
 * are string literals, so the returned views stay valid for the whole run. A kind added to an enum
 * needs its case in the switch and its number in the range test.
 */
#include "engine/storage/NrbfFormat.h"

namespace engine {

// The switch has no default, so a compiler that checks enum switches can point out a missing case;
// a value cast from an unlisted number leaves the switch and gets the fallback text.
std::string_view NrbfRecordName(NrbfRecordType type) {
  switch (type) {
    // This name, like those of MethodCall and MethodReturn, differs from its enumerator, so the
    // texts cannot be derived from the enum.
    case NrbfRecordType::SerializedStreamHeader: return "SerializationHeaderRecord";
    case NrbfRecordType::ClassWithId: return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers: return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString: return "BinaryObjectString";
    case NrbfRecordType::BinaryArray: return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference: return "MemberReference";
    case NrbfRecordType::ObjectNull: return "ObjectNull";
    case NrbfRecordType::MessageEnd: return "MessageEnd";
    case NrbfRecordType::BinaryLibrary: return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject: return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString: return "ArraySingleString";
    case NrbfRecordType::MethodCall: return "BinaryMethodCall";
    case NrbfRecordType::MethodReturn: return "BinaryMethodReturn";
  }
  return "unknown record";
}

std::string_view NrbfPrimitiveName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Byte: return "Byte";
    case NrbfPrimitiveType::Char: return "Char";
    case NrbfPrimitiveType::Decimal: return "Decimal";
    case NrbfPrimitiveType::Double: return "Double";
    case NrbfPrimitiveType::Int16: return "Int16";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Int64: return "Int64";
    case NrbfPrimitiveType::SByte: return "SByte";
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
    case NrbfPrimitiveType::DateTime: return "DateTime";
    case NrbfPrimitiveType::UInt16: return "UInt16";
    case NrbfPrimitiveType::UInt32: return "UInt32";
    case NrbfPrimitiveType::UInt64: return "UInt64";
    case NrbfPrimitiveType::Null: return "Null";
    case NrbfPrimitiveType::String: return "String";
  }
  return "unknown primitive";
}

std::string_view NrbfBinaryTypeName(NrbfBinaryType type) {
  switch (type) {
    case NrbfBinaryType::Primitive: return "Primitive";
    case NrbfBinaryType::String: return "String";
    case NrbfBinaryType::Object: return "Object";
    case NrbfBinaryType::SystemClass: return "SystemClass";
    case NrbfBinaryType::Class: return "Class";
    case NrbfBinaryType::ObjectArray: return "ObjectArray";
    case NrbfBinaryType::StringArray: return "StringArray";
    case NrbfBinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "unknown member type";
}

// The record numbers have a gap: 18, 19 and 20 are refused, while 21 and 22 are the two method
// records.
bool IsNrbfRecordType(std::uint8_t value) { return value <= 17 || value == 21 || value == 22; }

bool IsNrbfBinaryType(std::uint8_t value) { return value <= 7; }

// 0 and 4 name no primitive kind, so a plain range test would let 4 through.
bool IsNrbfValuePrimitive(std::uint8_t value) { return value >= 1 && value <= 16 && value != 4; }

bool IsNrbfArrayType(std::uint8_t value) { return value <= 5; }

// Lets a run of values be measured without decoding it: 10 Int32 values take 10 * 4 = 40 bytes.
std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte: return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime: return 8;
    // Null, String and unlisted numbers also end here, so 0 means "no fixed size" and must not be
    // used as a length to step by.
    default: return 0;
  }
}

}  // namespace engine
