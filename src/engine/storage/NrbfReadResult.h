#pragma once
#include <optional>
#include <utility>

#include "engine/storage/NrbfError.h"
#include "engine/storage/NrbfGraph.h"

namespace engine {

// A read graph, or why the file was refused. On failure the graph is empty, so a caller that
// forgets to check walks into missing nodes rather than a fault.
class NrbfReadResult {
 public:
  static NrbfReadResult Success(NrbfGraph graph) {
    NrbfReadResult result;
    result.graph = std::move(graph);
    return result;
  }
  static NrbfReadResult Failure(NrbfError error) {
    NrbfReadResult result;
    result.error = std::move(error);
    return result;
  }

  bool Ok() const { return !error.has_value(); }
  explicit operator bool() const { return Ok(); }

  const NrbfGraph& Graph() const { return graph; }
  NrbfGraph& Graph() { return graph; }
  // Offset 0 and an empty message when Ok().
  const NrbfError& Error() const {
    static const NrbfError none;
    return error ? *error : none;
  }

 private:
  NrbfReadResult() = default;

  NrbfGraph graph;
  std::optional<NrbfError> error;
};

}  // namespace engine
