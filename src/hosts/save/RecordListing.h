#pragma once
#include <nlohmann/json.hpp>

#include "engine/storage/NrbfGraph.h"

namespace save_tool {

// The records of a read file, for support: the header, the libraries the classes name, then
// every object record in file order with its id, class or array shape, and its values
// (another object as {"ref": id}, a run of null elements as {"nulls": n}).
nlohmann::json RecordListing(const engine::NrbfGraph& graph);

}  // namespace save_tool
