/*
 * Turns calls into MS-NRBF bytes appended to one growing buffer. A record method writes its type
 * byte, then its fields in a fixed order through the small helpers for bytes, 32-bit integers and
 * strings. Nothing is checked or remembered between calls, so the caller keeps ids unique, makes
 * counts match what follows, and writes the values after the class or array record they belong to.
 * A stream begins with SerializationHeader and ends with MessageEnd.
 */
#include "engine/storage/NrbfWriter.h"

namespace engine {

// The root id names the object that the whole graph hangs from, so a record with that id has to
// follow somewhere in the stream.
void NrbfWriter::SerializationHeader(std::int32_t rootId, std::int32_t headerId) {
  Record(NrbfRecordType::SerializedStreamHeader);
  I32(rootId);
  I32(headerId);
  I32(1);  // major version
  I32(0);  // minor version
}

void NrbfWriter::BinaryLibrary(std::int32_t libraryId, std::string_view name) {
  Record(NrbfRecordType::BinaryLibrary);
  I32(libraryId);
  String(name);
}

// Names come first, then the types, and the library id last. Both lists run in the order of
// members, and the values written afterwards must keep that order too, since nothing in them names
// the member they fill.
void NrbfWriter::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                          std::span<const Member> members, std::int32_t libraryId) {
  Record(NrbfRecordType::ClassWithMembersAndTypes);
  ClassInfo(objectId, className, members.size());
  for (const Member& member : members) String(member.name);
  MemberTypes(members);
  I32(libraryId);
}

// Ends without a library id, because a system class belongs to no BinaryLibrary record.
void NrbfWriter::SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                                std::span<const Member> members) {
  Record(NrbfRecordType::SystemClassWithMembersAndTypes);
  ClassInfo(objectId, className, members.size());
  for (const Member& member : members) String(member.name);
  MemberTypes(members);
}

// Writes names but no types. A reader has to learn the types elsewhere, as NrbfReader does from
// its knownClasses, before it can take raw primitive values after this record.
void NrbfWriter::ClassWithMembers(std::int32_t objectId, std::string_view className,
                                  std::span<const std::string_view> memberNames,
                                  std::int32_t libraryId) {
  Record(NrbfRecordType::ClassWithMembers);
  ClassInfo(objectId, className, memberNames.size());
  for (std::string_view name : memberNames) String(name);
  I32(libraryId);
}

void NrbfWriter::SystemClassWithMembers(std::int32_t objectId, std::string_view className,
                                        std::span<const std::string_view> memberNames) {
  Record(NrbfRecordType::SystemClassWithMembers);
  ClassInfo(objectId, className, memberNames.size());
  for (std::string_view name : memberNames) String(name);
}

// Repeats neither names nor types: they are taken from the record that metadataId points to, which
// therefore has to come earlier. The values follow in that record's member order.
void NrbfWriter::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
  Record(NrbfRecordType::ClassWithId);
  I32(objectId);
  I32(metadataId);
}

void NrbfWriter::BinaryArray(std::int32_t objectId, NrbfArrayType shape,
                             std::span<const std::int32_t> lengths,
                             std::span<const std::int32_t> lowerBounds,
                             const NrbfTypeInfo& elementType) {
  Record(NrbfRecordType::BinaryArray);
  I32(objectId);
  U8(static_cast<std::uint8_t>(shape));
  // The rank is the number of lengths, so the caller passes one length for each axis.
  I32(static_cast<std::int32_t>(lengths.size()));
  for (std::int32_t length : lengths) I32(length);
  // Only the offset shapes have lower bounds in the record; writing them for another shape would
  // shift the fields after them.
  if (shape == NrbfArrayType::SingleOffset || shape == NrbfArrayType::JaggedOffset ||
      shape == NrbfArrayType::RectangularOffset) {
    // Exactly one bound goes out per axis: missing ones become 0 and extra ones are ignored. A
    // RectangularOffset with lengths {3, 4} and lowerBounds {1} writes rank 2, then 3, 4, then 1,
    // 0.
    for (std::size_t axis = 0; axis < lengths.size(); ++axis) {
      I32(axis < lowerBounds.size() ? lowerBounds[axis] : 0);
    }
  }
  U8(static_cast<std::uint8_t>(elementType.binaryType));
  AdditionalInfo(elementType);
}

// The elements follow as raw values through Primitive, with no record byte of their own, so
// exactly length of them must be written.
void NrbfWriter::ArraySinglePrimitive(std::int32_t objectId, std::int32_t length,
                                      NrbfPrimitiveType type) {
  Record(NrbfRecordType::ArraySinglePrimitive);
  I32(objectId);
  I32(length);
  U8(static_cast<std::uint8_t>(type));
}

void NrbfWriter::ArraySingleObject(std::int32_t objectId, std::int32_t length) {
  Record(NrbfRecordType::ArraySingleObject);
  I32(objectId);
  I32(length);
}

void NrbfWriter::ArraySingleString(std::int32_t objectId, std::int32_t length) {
  Record(NrbfRecordType::ArraySingleString);
  I32(objectId);
  I32(length);
}

// The id lets a later MemberReference point at this string instead of repeating its text.
void NrbfWriter::BinaryObjectString(std::int32_t objectId, std::string_view value) {
  Record(NrbfRecordType::BinaryObjectString);
  I32(objectId);
  String(value);
}

void NrbfWriter::MemberReference(std::int32_t idRef) {
  Record(NrbfRecordType::MemberReference);
  I32(idRef);
}

void NrbfWriter::ObjectNull() { Record(NrbfRecordType::ObjectNull); }

void NrbfWriter::ObjectNullMultiple256(std::uint8_t count) {
  Record(NrbfRecordType::ObjectNullMultiple256);
  U8(count);
}

void NrbfWriter::ObjectNullMultiple(std::int32_t count) {
  Record(NrbfRecordType::ObjectNullMultiple);
  I32(count);
}

// A count of 255 costs two bytes and 256 costs five, since the count then needs a full 32-bit
// field. A negative count writes nothing, as 0 does.
void NrbfWriter::Nulls(std::int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    ObjectNull();
  } else if (count <= 255) {
    ObjectNullMultiple256(static_cast<std::uint8_t>(count));
  } else {
    ObjectNullMultiple(count);
  }
}

// Carries its own kind byte, for a slot whose declared type does not tell the kind, such as a
// member declared as Object. A slot declared primitive takes Primitive alone.
void NrbfWriter::MemberPrimitiveTyped(const NrbfPrimitive& value) {
  Record(NrbfRecordType::MemberPrimitiveTyped);
  U8(static_cast<std::uint8_t>(value.Type()));
  Primitive(value);
}

void NrbfWriter::Primitive(const NrbfPrimitive& value) {
  const std::uint64_t bits = value.Bits();
  switch (value.Type()) {
    case NrbfPrimitiveType::Char: {
      // .NET writes a char as its UTF-8 bytes.
      const std::uint32_t code = static_cast<std::uint32_t>(bits);
      // Each branch adds a byte: U+0041 stays 41, U+00E9 becomes C3 A9, and U+20AC becomes E2 82
      // AC. The shifts bind tighter than the bitwise or, so the lead byte needs no inner brackets.
      if (code < 0x80) {
        U8(static_cast<std::uint8_t>(code));
      } else if (code < 0x800) {
        U8(static_cast<std::uint8_t>(0xC0 | code >> 6));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
      } else if (code < 0x10000) {
        U8(static_cast<std::uint8_t>(0xE0 | code >> 12));
        U8(static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
      } else {
        U8(static_cast<std::uint8_t>(0xF0 | code >> 18));
        U8(static_cast<std::uint8_t>(0x80 | (code >> 12 & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
      }
      return;
    }
    case NrbfPrimitiveType::Decimal:
      // A decimal travels as length-prefixed text, not as fixed bytes; one that yields no text is
      // written as "0".
      String(value.AsDecimalText().value_or("0"));
      return;
    default: {
      const std::size_t width = NrbfPrimitiveSize(value.Type());
      // Lowest byte first, and only as many bytes as the kind is wide. The width may not exceed 8,
      // as a shift by 64 is undefined.
      for (std::size_t i = 0; i < width; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
      return;
    }
  }
}

void NrbfWriter::MessageEnd() { Record(NrbfRecordType::MessageEnd); }

void NrbfWriter::I32(std::int32_t value) {
  // Going through unsigned keeps the shifts well defined for negatives: -1 gives FF FF FF FF, and
  // 258 gives 02 01 00 00 on a host of either byte order.
  const std::uint32_t word = static_cast<std::uint32_t>(value);
  const std::uint8_t le[4] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                              static_cast<std::uint8_t>(word >> 16),
                              static_cast<std::uint8_t>(word >> 24)};
  bytes.insert(bytes.end(), le, le + 4);
}

void NrbfWriter::String(std::string_view text) {
  std::size_t length = text.size();
  // The length goes out in groups of seven bits, lowest first, with the high bit set while more
  // follow: 300 becomes AC 02. The loop runs at least once, so an empty string still writes its
  // single 0 byte. The length counts bytes, not characters.
  do {
    std::uint8_t byte = length & 0x7F;
    length >>= 7;
    if (length != 0) byte |= 0x80;
    U8(byte);
  } while (length != 0);
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void NrbfWriter::ClassInfo(std::int32_t objectId, std::string_view className,
                           std::size_t memberCount) {
  I32(objectId);
  String(className);
  I32(static_cast<std::int32_t>(memberCount));
}

void NrbfWriter::MemberTypes(std::span<const Member> members) {
  // Two passes, because the format puts all the type bytes before any of the details. A primitive
  // member followed by a Class member gives two type bytes, then the primitive kind, then the
  // class name and library id.
  for (const Member& member : members) U8(static_cast<std::uint8_t>(member.type.binaryType));
  for (const Member& member : members) AdditionalInfo(member.type);
}

void NrbfWriter::AdditionalInfo(const NrbfTypeInfo& type) {
  switch (type.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(type.primitiveType)); return;
    case NrbfBinaryType::SystemClass: String(type.className); return;
    case NrbfBinaryType::Class:
      String(type.className);
      I32(type.libraryId);
      return;
    // String, Object, ObjectArray and StringArray are complete with their type byte.
    default: return;
  }
}

}  // namespace engine
