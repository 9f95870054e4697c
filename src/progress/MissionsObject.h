#pragma once
#include <string>
#include <vector>

#include "progress/MissionType.h"
#include "progress/TypeMission.h"

// A mission line: steps of one kind, done one after another.
struct MissionsObject {
  MissionType missionType = MissionType::MissionRun;
  std::string icon;                  // the sprite shown with the line's missions, by name
  std::vector<TypeMission> mission;  // in the order they are done
};
