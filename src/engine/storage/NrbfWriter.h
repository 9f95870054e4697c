#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/storage/NrbfFormat.h"
#include "engine/storage/NrbfPrimitive.h"
#include "engine/storage/NrbfTypeInfo.h"

namespace engine {

// Emits MS-NRBF records one by one, exactly as asked: the caller chooses the records, their
// order and their ids, and is responsible for a well-formed graph (NrbfReader checks one).
// Each record goes out with its type byte and the fields the standard lists, little-endian,
// strings length-prefixed UTF-8.
class NrbfWriter {
 public:
  struct Member {
    std::string_view name;
    NrbfTypeInfo type;
  };

  void SerializationHeader(std::int32_t rootId, std::int32_t headerId = -1);
  void BinaryLibrary(std::int32_t libraryId, std::string_view name);

  // Class records; their member values follow, in member order.
  void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                std::span<const Member> members, std::int32_t libraryId);
  void SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const Member> members);
  void ClassWithMembers(std::int32_t objectId, std::string_view className,
                        std::span<const std::string_view> memberNames, std::int32_t libraryId);
  void SystemClassWithMembers(std::int32_t objectId, std::string_view className,
                              std::span<const std::string_view> memberNames);
  // Another instance of the class an earlier class record (with id metadataId) described.
  void ClassWithId(std::int32_t objectId, std::int32_t metadataId);

  // Array records; their elements follow. lowerBounds is used only by the offset shapes.
  void BinaryArray(std::int32_t objectId, NrbfArrayType shape, std::span<const std::int32_t> lengths,
                   std::span<const std::int32_t> lowerBounds, const NrbfTypeInfo& elementType);
  void ArraySinglePrimitive(std::int32_t objectId, std::int32_t length, NrbfPrimitiveType type);
  void ArraySingleObject(std::int32_t objectId, std::int32_t length);
  void ArraySingleString(std::int32_t objectId, std::int32_t length);

  // Values.
  void BinaryObjectString(std::int32_t objectId, std::string_view value);
  void MemberReference(std::int32_t idRef);
  void ObjectNull();
  void ObjectNullMultiple256(std::uint8_t count);
  void ObjectNullMultiple(std::int32_t count);
  // A run of null array elements in the shortest form: ObjectNull for one,
  // ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond. Nothing for 0.
  void Nulls(std::int32_t count);
  void MemberPrimitiveTyped(const NrbfPrimitive& value);
  // A value of a member or element whose declared type is primitive: just its bytes.
  void Primitive(const NrbfPrimitive& value);

  void MessageEnd();

  const std::vector<std::uint8_t>& Bytes() const { return bytes; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes); }

 private:
  void Record(NrbfRecordType type) { bytes.push_back(static_cast<std::uint8_t>(type)); }
  void U8(std::uint8_t value) { bytes.push_back(value); }
  void I32(std::int32_t value);
  void String(std::string_view text);
  void ClassInfo(std::int32_t objectId, std::string_view className, std::size_t memberCount);
  void MemberTypes(std::span<const Member> members);
  void AdditionalInfo(const NrbfTypeInfo& type);

  std::vector<std::uint8_t> bytes;
};

}  // namespace engine
