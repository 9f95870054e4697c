#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "progress/MissionManager.h"
#include "support/TempFolder.h"

// A world with a data folder of its own and a MissionManager made from the given lines, the
// way the scene makes it: fields first, creation after. Start again on the same folder to see
// what survives a restart.
class MissionTestWorld {
 public:
  MissionTestWorld();
  ~MissionTestWorld();

  MissionManager& Start(std::vector<MissionsObject> lines, std::string language = "English",
                        std::uint64_t seed = 1);

  engine::World& world() { return *current; }
  const std::filesystem::path& folder() const { return dir; }
  std::filesystem::path missionsFile() const { return dir / "Brimvault.dat"; }
  int diamonds();

  std::vector<std::uint8_t> FileBytes() const;
  void WriteFile(const std::vector<std::uint8_t>& bytes) const;
  void WriteFile(const std::vector<Missions>& missions, std::int32_t capacity = 0) const;
  // The file's saved state, read back as the game reads it.
  std::vector<Missions> FileState() const;
  // Every file in the folder that is not the missions file or the settings.
  std::vector<std::filesystem::path> KeptAside() const;

 private:
  TempFolder folderHolder;
  std::filesystem::path dir;
  std::unique_ptr<engine::World> current;
};

// A line of one kind whose steps have these targets; step i pays 10 + i diamonds.
MissionsObject TestLine(MissionType type, std::vector<std::int32_t> targets);
// Saved state with these completed flags and progress, line by line.
Missions Saved(std::vector<MissionDate> steps);
