/*
 * Runs one MissionManager at a time in an engine world of its own and gives tests the missions
 * file both as bytes and as decoded state. Start replaces the world but keeps the folder, so what
 * one manager wrote is there for the next. It has to be called before world(), which dereferences
 * a pointer that is null until then.
 */
#include "MissionTestWorld.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

#include "progress/MissionsFile.h"
#include "progress/Savadata.h"

namespace fs = std::filesystem;

MissionTestWorld::MissionTestWorld() : folderHolder("missions"), dir(folderHolder.path()) {}

// Ends the world while its data folder still exists.
MissionTestWorld::~MissionTestWorld() { current.reset(); }

MissionManager& MissionTestWorld::Start(std::vector<MissionsObject> lines, std::string language,
                                        std::uint64_t seed) {
  // The new world is built before the assignment destroys the old one, so both exist for a moment.
  // Every reference handed out by an earlier Start is dead afterwards.
  current = std::make_unique<engine::World>(engine::WorldConfig{seed, dir.string(), language, false});
  const engine::Template& manager = current->templates().Add(
      {"MissionManager", "Untagged", [lines = std::move(lines)](engine::GameObject& root) {
         root.AddComponent<MissionManager>().missions = lines;
       }});
  return *current->Instantiate(manager).GetComponent<MissionManager>();
}

std::vector<std::uint8_t> MissionTestWorld::FileBytes() const {
  std::ifstream in(missionsFile(), std::ios::binary);
  // A missing file gives an empty vector, not an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MissionTestWorld::WriteFile(const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(missionsFile(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void MissionTestWorld::WriteFile(const std::vector<Missions>& missions, std::int32_t capacity) const {
  WriteFile(MissionsFile::Write(missions, capacity));
}

std::vector<Missions> MissionTestWorld::FileState() const {
  const std::vector<std::uint8_t> bytes = FileBytes();
  // A missing or refused file comes back as an empty list, so this can't tell either from a file
  // that holds no lines.
  return MissionsFile::Read(bytes).missions.value_or(std::vector<Missions>{});
}

std::vector<fs::path> MissionTestWorld::KeptAside() const {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 is a prefix test, so any suffix after this name is accepted.
    if (name.rfind("Brimvault.dat.unreadable", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

MissionsObject TestLine(MissionType type, std::vector<std::int32_t> targets) {
  MissionsObject line;
  line.missionType = type;
  line.icon = std::string("icon_") + MissionTypeName(type);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string n = std::to_string(targets[i]);
    line.mission.push_back({"Alvo " + n, "Target " + n, targets[i], static_cast<std::int32_t>(10 + i)});
  }
  return line;
}

Missions Saved(std::vector<MissionDate> steps) { return Missions{std::move(steps)}; }

int MissionTestWorld::diamonds() { return Savadata::Instance().GetDiamont(); }
