#pragma once
#include <vector>

#include "progress/MissionDate.h"

// The saved state of one mission line: one entry per step, in step order.
struct Missions {
  std::vector<MissionDate> missionDates;

  bool operator==(const Missions&) const = default;
};
