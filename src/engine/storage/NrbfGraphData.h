#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/storage/NrbfFormat.h"

// How a read graph is stored: flat tables indexed by number, so a file of a million objects is
// a handful of allocations, and names and strings are spans of the graph's own copy of the
// file. NrbfReader fills it; NrbfGraph and NrbfNode read it. Not for other callers.
namespace engine {

struct NrbfTextSpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

enum class NrbfSlotKind : std::uint8_t { Null, Primitive, Object, Reference };

// One member or element value.
struct NrbfSlot {
  NrbfSlotKind kind = NrbfSlotKind::Null;
  NrbfPrimitiveType type = NrbfPrimitiveType::Null;
  // Reference: where its MemberReference record starts, for the dangling-reference error.
  // Decimal: the length of its text.
  std::uint32_t aux = 0;
  // Primitive: its bits (a Decimal's text offset). Object: the object's index. Reference: the
  // object id it names, until the reader resolves it into an Object slot.
  std::uint64_t bits = 0;
};

enum class NrbfObjectKind : std::uint8_t { Class, Array, String };

struct NrbfObjectEntry {
  std::int32_t id = 0;
  NrbfObjectKind kind = NrbfObjectKind::Class;
  NrbfRecordType record = NrbfRecordType::ClassWithId;
  std::uint32_t info = 0;   // index into classes or arrays
  std::uint32_t first = 0;  // first slot; a string's text offset
  std::uint32_t count = 0;  // slot count; a string's text length
  std::uint32_t offset = 0; // where the record starts
};

struct NrbfMemberTypeEntry {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Null;
  NrbfTextSpan className;
  std::int32_t libraryId = 0;
};

struct NrbfClassEntry {
  NrbfTextSpan name;
  std::int32_t libraryId = 0;
  std::uint32_t firstMember = 0;  // into memberNames and memberTypes, which run in parallel
  std::uint32_t memberCount = 0;
  bool hasTypes = false;    // member types known, from the record or from the caller
  bool callerTypes = false;  // ... from the caller's NrbfKnownClass
  bool system = false;
  std::uint32_t offset = 0;
};

struct NrbfArrayEntry {
  NrbfArrayType type = NrbfArrayType::Single;
  NrbfMemberTypeEntry element;
  std::uint32_t rank = 1;
  std::uint32_t firstBound = 0;  // into bounds: rank lengths, then rank lower bounds
};

struct NrbfLibraryEntry {
  std::int32_t id = 0;
  NrbfTextSpan name;
};

struct NrbfGraphData {
  static constexpr std::uint32_t npos = 0xFFFFFFFFu;

  std::vector<std::uint8_t> bytes;
  std::vector<NrbfObjectEntry> objects;
  std::vector<NrbfSlot> slots;
  std::vector<NrbfClassEntry> classes;
  std::vector<NrbfTextSpan> memberNames;
  std::vector<NrbfMemberTypeEntry> memberTypes;
  std::vector<NrbfArrayEntry> arrays;
  std::vector<std::int32_t> bounds;
  std::vector<NrbfLibraryEntry> libraries;  // sorted by id once read

  std::int32_t rootId = 0;
  std::int32_t headerId = 0;
  std::uint32_t root = npos;

  // Object id to object index: a direct table when the ids are dense (they are in every
  // file .NET writes), sorted pairs otherwise.
  std::int64_t denseBase = 0;
  std::vector<std::uint32_t> dense;
  std::vector<std::pair<std::int32_t, std::uint32_t>> sorted;

  std::uint32_t IndexOf(std::int32_t id) const;
  std::uint32_t LibraryIndexOf(std::int32_t id) const;
};

}  // namespace engine
