/*
 * Walks a graph from its root list through entries and items, flattening the field values into one
 * sequence. A mismatch at any level drops the whole result, so callers get no partial list.
 */
#include "engine/storage/NrbfNestedListReader.h"

namespace engine {

std::optional<NrbfNestedList> NrbfNestedListReader::Read(
    const NrbfGraph& graph, std::string_view arrayMember,
    std::span<const NrbfNestedList::Field> itemFields) {
  const NrbfNode root = graph.Root();
  const NrbfNode items = root.Member("_items");
  const std::optional<std::int32_t> size = root.Member("_size").Int32();
  if (!items.IsArray() || !size || *size < 0 || static_cast<std::size_t>(*size) > items.Length()) {
    return std::nullopt;
  }

  NrbfNestedList list;
  list.arrayMember = arrayMember;
  list.itemFields.assign(itemFields.begin(), itemFields.end());
  // The backing array can be longer than the list: 3 entries in an array of 4 give capacity 4, and
  // the loop below leaves the spare slot unread.
  list.capacity = static_cast<std::int32_t>(items.Length());
  for (std::int32_t entryIndex = 0; entryIndex < *size; ++entryIndex) {
    const NrbfNode entry = items.Element(static_cast<std::size_t>(entryIndex));
    const NrbfNode steps = entry.Member(arrayMember);
    if (!entry.IsClass() || !steps.IsArray()) return std::nullopt;
    if (entryIndex == 0) {
      list.entryClass = entry.ClassName();
      list.libraryName = entry.LibraryName();
    }
    list.itemCounts.push_back(static_cast<std::int32_t>(steps.Length()));
    for (std::size_t stepIndex = 0; stepIndex < steps.Length(); ++stepIndex) {
      const NrbfNode item = steps.Element(stepIndex);
      if (!item.IsClass()) return std::nullopt;
      // Taken from the first item found rather than from entry 0, whose array may be empty.
      if (list.itemClass.empty()) list.itemClass = item.ClassName();
      for (const NrbfNestedList::Field& field : itemFields) {
        const std::optional<NrbfPrimitive> value = item.Member(field.name).Primitive();
        // The kind must match exactly; no number is converted.
        if (!value || value->Type() != field.type) return std::nullopt;
        list.itemValues.push_back(*value);
      }
    }
  }
  return list;
}

}  // namespace engine
