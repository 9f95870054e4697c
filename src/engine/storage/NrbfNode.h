#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/storage/NrbfFormat.h"
#include "engine/storage/NrbfGraphData.h"
#include "engine/storage/NrbfPrimitive.h"
#include "engine/storage/NrbfTypeInfo.h"

namespace engine {

class NrbfGraph;

enum class NrbfNodeKind : std::uint8_t {
  Missing,    // asked for a member or element that is not there
  Null,
  Primitive,
  Class,      // a class instance, with named members
  Array,
  String,     // a BinaryObjectString
};

// A view of one value in a read graph. References are already followed: a member that holds a
// MemberReference reads as the object it names. Asking the wrong kind of node for something
// gives an empty answer (a missing node, an empty optional, zero, an empty name), never a
// fault, so a caller can walk an unexpected shape and check what it found.
class NrbfNode {
 public:
  NrbfNode() = default;

  NrbfNodeKind Kind() const;
  bool Exists() const { return Kind() != NrbfNodeKind::Missing; }
  bool IsNull() const { return Kind() == NrbfNodeKind::Null; }
  bool IsClass() const { return Kind() == NrbfNodeKind::Class; }
  bool IsArray() const { return Kind() == NrbfNodeKind::Array; }

  // Primitives.
  std::optional<NrbfPrimitive> Primitive() const;
  std::optional<bool> Bool() const;
  std::optional<std::int32_t> Int32() const;
  // A BinaryObjectString's text.
  std::optional<std::string_view> String() const;

  // Objects: class instances, arrays and strings.
  std::optional<std::int32_t> ObjectId() const;
  std::optional<NrbfRecordType> Record() const;  // the record that defined the object
  bool SameObject(const NrbfNode& other) const;

  // Class instances.
  std::string_view ClassName() const;
  std::string_view LibraryName() const;  // empty for system classes
  std::size_t MemberCount() const;
  std::string_view MemberName(std::size_t index) const;
  // Empty for records that carry no member types (ClassWithMembers, SystemClassWithMembers)
  // unless the reader was told them through NrbfKnownClass, which gives kinds but no names.
  std::optional<NrbfTypeInfo> MemberType(std::size_t index) const;
  NrbfNode MemberAt(std::size_t index) const;
  // The first member of that name, or a missing node.
  NrbfNode Member(std::string_view name) const;

  // Arrays. Elements of a many-dimensional array run in row-major order.
  std::size_t Length() const;
  NrbfNode Element(std::size_t index) const;
  std::optional<NrbfArrayType> ArrayType() const;
  std::optional<NrbfTypeInfo> ElementType() const;
  std::size_t Rank() const;
  std::int32_t Dimension(std::size_t axis) const;
  std::int32_t LowerBound(std::size_t axis) const;

 private:
  friend class NrbfGraph;

  NrbfNode(const NrbfGraph* graph, NrbfSlot slot) : graph(graph), slot(slot) {}

  const NrbfObjectEntry* Object() const;
  const NrbfClassEntry* Class() const;
  const NrbfArrayEntry* Array() const;
  NrbfNode At(std::uint32_t slotIndex) const;
  NrbfTypeInfo TypeInfo(const NrbfMemberTypeEntry& entry) const;

  const NrbfGraph* graph = nullptr;
  NrbfSlot slot;
};

}  // namespace engine
