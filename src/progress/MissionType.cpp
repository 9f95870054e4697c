/*
 * A number cast to the enum that matches no case passes the switch and gives "", never null.
 */
#include "progress/MissionType.h"

const char* MissionTypeName(MissionType type) {
  switch (type) {
    case MissionType::MissionRun: return "MissionRun";
    case MissionType::MissionBook: return "MissionBook";
    case MissionType::MissionHammer: return "MissionHammer";
    case MissionType::MissionCup: return "MissionCup";
  }
  return "";
}
