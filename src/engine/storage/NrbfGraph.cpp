/*
 * Hands out nodes and text views over the graph's flat tables. Lookups turn an id or position into
 * an object index, then wrap it in a slot; a failed lookup gives an empty result.
 */
#include "engine/storage/NrbfGraph.h"

namespace engine {

namespace {

// The slot carries the object's index, not its id, so callers resolve ids first.
NrbfSlot ObjectSlot(std::uint32_t index) {
  NrbfSlot slot;
  slot.kind = NrbfSlotKind::Object;
  slot.bits = index;
  return slot;
}

}  // namespace

NrbfNode NrbfGraph::Root() const {
  if (data.root == NrbfGraphData::npos) return {};
  return NrbfNode(this, ObjectSlot(data.root));
}

NrbfNode NrbfGraph::Find(std::int32_t objectId) const {
  const std::uint32_t index = data.IndexOf(objectId);
  if (index == NrbfGraphData::npos) return {};
  return NrbfNode(this, ObjectSlot(index));
}

NrbfNode NrbfGraph::ObjectAt(std::size_t index) const {
  if (index >= data.objects.size()) return {};
  return NrbfNode(this, ObjectSlot(static_cast<std::uint32_t>(index)));
}

std::string_view NrbfGraph::LibraryName(std::int32_t libraryId) const {
  const std::uint32_t index = data.LibraryIndexOf(libraryId);
  if (index == NrbfGraphData::npos) return {};
  return Text(data.libraries[index].name);
}

// The view points into data.bytes and lives only as long as they do.
std::string_view NrbfGraph::Text(NrbfTextSpan span) const {
  return {reinterpret_cast<const char*>(data.bytes.data()) + span.offset, span.length};
}

}  // namespace engine
