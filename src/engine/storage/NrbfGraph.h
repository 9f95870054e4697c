#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/storage/NrbfGraphData.h"
#include "engine/storage/NrbfNode.h"

namespace engine {

// One object graph read from a file, every reference already resolved. Walk it from Root()
// by member name; nodes point into the graph, so keep it alive and in place while you do.
// A default-made graph is empty: its root is a missing node.
class NrbfGraph {
 public:
  NrbfGraph() = default;

  NrbfNode Root() const;
  // The object with this id, or a missing node.
  NrbfNode Find(std::int32_t objectId) const;

  // Every object (class instance, array, string) in the order its record appears.
  std::size_t ObjectCount() const { return data.objects.size(); }
  NrbfNode ObjectAt(std::size_t index) const;

  std::int32_t RootId() const { return data.rootId; }
  std::int32_t HeaderId() const { return data.headerId; }
  // The name a BinaryLibrary record gave this library id, or empty.
  std::string_view LibraryName(std::int32_t libraryId) const;

 private:
  friend class NrbfReader;
  friend class NrbfNode;

  explicit NrbfGraph(NrbfGraphData data) : data(std::move(data)) {}

  std::string_view Text(NrbfTextSpan span) const;

  NrbfGraphData data;
};

}  // namespace engine
