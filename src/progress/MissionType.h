#pragma once
#include <cstdint>

// The kind of a mission line, and so what a run counts towards it.
enum class MissionType : std::int32_t {
  MissionRun = 0,     // distance run, in metres
  MissionBook = 1,    // books collected
  MissionHammer = 2,  // hammers collected
  MissionCup = 3,     // cups collected
};

// "MissionRun" ... "MissionCup"; "" for a value outside the four.
const char* MissionTypeName(MissionType type);
