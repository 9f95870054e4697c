#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "engine/storage/NrbfGraph.h"
#include "engine/storage/NrbfNestedList.h"

namespace engine {

// Takes an NrbfNestedList back out of any graph of that shape, by member name: the root's
// "_items" and "_size", each entry's arrayMember, each item's fields by name and kind. It does
// not look at the library or class names, which it copies into the result as found (empty
// where the list holds nothing to take them from).
class NrbfNestedListReader {
 public:
  // Empty when the graph does not have the shape: a missing or mistyped member, a null or
  // non-array where an array belongs, a null entry or item, or a size beyond the backing array.
  // A Decimal value's text points into the graph.
  static std::optional<NrbfNestedList> Read(const NrbfGraph& graph, std::string_view arrayMember,
                                            std::span<const NrbfNestedList::Field> itemFields);
};

}  // namespace engine
