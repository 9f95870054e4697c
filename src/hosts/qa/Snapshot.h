#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
}

namespace hosts {

// What the headless host writes about the game at a dump, and the browser page answers QA with: label, time, frame, the stored
// settings, the log lines since the last snapshot, and the game's own sections.
nlohmann::json TakeSnapshot(engine::World& world, const std::string& label);

}  // namespace hosts
