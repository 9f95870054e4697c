#pragma once
#include <cstdint>

// The saved state of one mission step.
struct MissionDate {
  MissionDate() = default;
  MissionDate(bool completed, std::int32_t progress) : completed(completed), progress(progress) {}

  bool completed = false;
  std::int32_t progress = 0;

  bool operator==(const MissionDate&) const = default;
};
