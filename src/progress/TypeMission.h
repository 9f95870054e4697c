#pragma once
#include <cstdint>
#include <string>

// One step of a mission line, as the designer sets it.
struct TypeMission {
  std::string descriptionPt;  // shown when the device speaks Portuguese
  std::string descriptionIn;  // shown in every other language
  std::int32_t misson = 0;    // progress that completes the step
  std::int32_t rewards = 0;   // diamonds paid on completion
};
