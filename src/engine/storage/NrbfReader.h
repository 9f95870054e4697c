#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include <string_view>

#include "engine/storage/NrbfReadResult.h"
#include "engine/storage/NrbfTypeInfo.h"

namespace engine {

// The member types of a class whose records may come without them. ClassWithMembers and
// SystemClassWithMembers (what .NET writes under FormatterTypeStyle.TypesWhenNeeded) leave the
// types to be known out of band, and primitive values then follow raw, so without this the
// reader can only take such a class when every value is a record of its own. Matched by class
// name and member count; the reader makes nothing from the name, it only learns the layout.
struct NrbfKnownClass {
  std::string_view className;
  std::span<const NrbfTypeInfo> memberTypes;
};

struct NrbfReadOptions {
  // Nulls that ObjectNullMultiple records may stand for in one file, in total. They are the
  // only values a file can declare without spending a byte on each, so they are the only
  // thing a file could make the reader allocate beyond its own size.
  std::size_t maxNullRunSlots = std::size_t{1} << 20;
  std::span<const NrbfKnownClass> knownClasses;
};

// Reads one MS-NRBF object graph. Save files come from outside (players share and edit them),
// so the reader trusts nothing: it never makes anything from a type name in the file, checks
// each count and length against the bytes still left before it allocates, keeps its own stack
// instead of recursing, and refuses anything out of order, out of range or unresolved with
// an NrbfError naming the offset. It needs no exceptions.
class NrbfReader {
 public:
  static NrbfReadResult Read(std::span<const std::uint8_t> bytes,
                             const NrbfReadOptions& options = {});
};

}  // namespace engine
