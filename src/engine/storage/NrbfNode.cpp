/*
 * Answers questions about one value by looking its slot up in the graph's flat tables. A slot
 * holds a primitive's bits itself or, for an object, an index into the object table. Object, Class
 * and Array turn the slot into a table entry, or null when the node is of another kind, and the
 * public methods go through them before touching a table. Names and types are found through the
 * class entry, values through the object entry. A node holds only a pointer to the graph, so it
 * must not outlive it.
 */
#include "engine/storage/NrbfNode.h"

#include "engine/storage/NrbfGraph.h"

namespace engine {

NrbfNodeKind NrbfNode::Kind() const {
  if (graph == nullptr) return NrbfNodeKind::Missing;
  switch (slot.kind) {
    case NrbfSlotKind::Null: return NrbfNodeKind::Null;
    case NrbfSlotKind::Primitive: return NrbfNodeKind::Primitive;
    case NrbfSlotKind::Reference: return NrbfNodeKind::Missing;  // never left in a read graph
    case NrbfSlotKind::Object: break;
  }
  // Only an Object slot gets here, and its bits are then an index into the object table.
  switch (graph->data.objects[static_cast<std::size_t>(slot.bits)].kind) {
    case NrbfObjectKind::Class: return NrbfNodeKind::Class;
    case NrbfObjectKind::Array: return NrbfNodeKind::Array;
    case NrbfObjectKind::String: return NrbfNodeKind::String;
  }
  return NrbfNodeKind::Missing;
}

std::optional<NrbfPrimitive> NrbfNode::Primitive() const {
  if (graph == nullptr || slot.kind != NrbfSlotKind::Primitive) return std::nullopt;
  std::string_view text;
  if (slot.type == NrbfPrimitiveType::Decimal) {
    // A Decimal slot holds no number: bits is the offset of its text in the file's bytes and aux
    // the length.
    text = graph->Text({static_cast<std::uint32_t>(slot.bits), slot.aux});
  }
  return NrbfPrimitive::FromBits(slot.type, slot.bits, text);
}

std::optional<bool> NrbfNode::Bool() const {
  const auto value = Primitive();
  return value ? value->AsBool() : std::nullopt;
}

// A value boxed in a MemberPrimitiveTyped record is stored as the same kind of slot as a typed
// member, so both read alike here.
std::optional<std::int32_t> NrbfNode::Int32() const {
  const auto value = Primitive();
  return value ? value->AsInt32() : std::nullopt;
}

std::optional<std::string_view> NrbfNode::String() const {
  const NrbfObjectEntry* object = Object();
  if (object == nullptr || object->kind != NrbfObjectKind::String) return std::nullopt;
  // For a string object, first and count are the offset and length of its text, not a range of
  // slots.
  return graph->Text({object->first, object->count});
}

std::optional<std::int32_t> NrbfNode::ObjectId() const {
  const NrbfObjectEntry* object = Object();
  if (object == nullptr) return std::nullopt;
  return object->id;
}

std::optional<NrbfRecordType> NrbfNode::Record() const {
  const NrbfObjectEntry* object = Object();
  if (object == nullptr) return std::nullopt;
  return object->record;
}

bool NrbfNode::SameObject(const NrbfNode& other) const {
  // Without the null test, two missing nodes or two primitives would count as the same object,
  // since both give a null entry.
  return Object() != nullptr && Object() == other.Object();
}

std::string_view NrbfNode::ClassName() const {
  const NrbfClassEntry* entry = Class();
  return entry ? graph->Text(entry->name) : std::string_view{};
}

std::string_view NrbfNode::LibraryName() const {
  const NrbfClassEntry* entry = Class();
  // No library id is read for a system class, so there is none to look up.
  if (entry == nullptr || entry->system) return {};
  return graph->LibraryName(entry->libraryId);
}

std::size_t NrbfNode::MemberCount() const {
  const NrbfClassEntry* entry = Class();
  return entry ? entry->memberCount : 0;
}

std::string_view NrbfNode::MemberName(std::size_t index) const {
  const NrbfClassEntry* entry = Class();
  if (entry == nullptr || index >= entry->memberCount) return {};
  return graph->Text(graph->data.memberNames[entry->firstMember + index]);
}

std::optional<NrbfTypeInfo> NrbfNode::MemberType(std::size_t index) const {
  const NrbfClassEntry* entry = Class();
  if (entry == nullptr || !entry->hasTypes || index >= entry->memberCount) return std::nullopt;
  return TypeInfo(graph->data.memberTypes[entry->firstMember + index]);
}

NrbfNode NrbfNode::MemberAt(std::size_t index) const {
  const NrbfClassEntry* entry = Class();
  if (entry == nullptr || index >= entry->memberCount) return {};
  // Names and types are kept once per class, from firstMember on, but values once per instance,
  // from the object's first slot on. The same index counts from both.
  return At(Object()->first + static_cast<std::uint32_t>(index));
}

// Compares names one by one, so each call costs time in proportion to the member count; MemberAt
// avoids that when the position is known.
NrbfNode NrbfNode::Member(std::string_view name) const {
  const NrbfClassEntry* entry = Class();
  if (entry == nullptr) return {};
  for (std::uint32_t i = 0; i < entry->memberCount; ++i) {
    if (graph->Text(graph->data.memberNames[entry->firstMember + i]) == name) {
      return At(Object()->first + i);
    }
  }
  return {};
}

std::size_t NrbfNode::Length() const {
  return Array() ? Object()->count : 0;
}

NrbfNode NrbfNode::Element(std::size_t index) const {
  if (Array() == nullptr || index >= Object()->count) return {};
  return At(Object()->first + static_cast<std::uint32_t>(index));
}

std::optional<NrbfArrayType> NrbfNode::ArrayType() const {
  const NrbfArrayEntry* entry = Array();
  if (entry == nullptr) return std::nullopt;
  return entry->type;
}

std::optional<NrbfTypeInfo> NrbfNode::ElementType() const {
  const NrbfArrayEntry* entry = Array();
  if (entry == nullptr) return std::nullopt;
  return TypeInfo(entry->element);
}

std::size_t NrbfNode::Rank() const {
  const NrbfArrayEntry* entry = Array();
  return entry ? entry->rank : 0;
}

std::int32_t NrbfNode::Dimension(std::size_t axis) const {
  const NrbfArrayEntry* entry = Array();
  if (entry == nullptr || axis >= entry->rank) return 0;
  return graph->data.bounds[entry->firstBound + axis];
}

std::int32_t NrbfNode::LowerBound(std::size_t axis) const {
  const NrbfArrayEntry* entry = Array();
  if (entry == nullptr || axis >= entry->rank) return 0;
  // An array's bounds are stored as all its lengths, then all its lower bounds. For rank 2 with
  // firstBound 10, the lengths are at 10 and 11 and the lower bounds at 12 and 13.
  return graph->data.bounds[entry->firstBound + entry->rank + axis];
}

const NrbfObjectEntry* NrbfNode::Object() const {
  if (graph == nullptr || slot.kind != NrbfSlotKind::Object) return nullptr;
  return &graph->data.objects[static_cast<std::size_t>(slot.bits)];
}

const NrbfClassEntry* NrbfNode::Class() const {
  const NrbfObjectEntry* object = Object();
  if (object == nullptr || object->kind != NrbfObjectKind::Class) return nullptr;
  // What info indexes depends on the object's kind: classes here, arrays in Array(). The kind must
  // therefore be tested first.
  return &graph->data.classes[object->info];
}

const NrbfArrayEntry* NrbfNode::Array() const {
  const NrbfObjectEntry* object = Object();
  if (object == nullptr || object->kind != NrbfObjectKind::Array) return nullptr;
  return &graph->data.arrays[object->info];
}

// Does no range check of its own; callers have compared the index with the member or element
// count.
NrbfNode NrbfNode::At(std::uint32_t slotIndex) const {
  return NrbfNode(graph, graph->data.slots[slotIndex]);
}

// Uses graph without a null test, so call it only after Class() or Array() has returned an entry.
NrbfTypeInfo NrbfNode::TypeInfo(const NrbfMemberTypeEntry& entry) const {
  NrbfTypeInfo info;
  info.binaryType = entry.binaryType;
  info.primitiveType = entry.primitiveType;
  info.className = graph->Text(entry.className);
  info.libraryId = entry.libraryId;
  return info;
}

}  // namespace engine
