/*
 * Maps icons to their names and back through one table indexed by the enum's value.
 */
#include "engine/ui/IconShape.h"

namespace engine {

namespace {
// In the order of IconShape's members: a name inserted out of place would shift the names after
// it.
constexpr const char* kNames[] = {"none",     "coin",      "diamond",  "book",     "cup",       "hammer",
                                  "shield",   "lock",      "pause",    "sound_on", "sound_off", "music_on",
                                  "music_off", "trophy",   "podium",   "play",     "arrow_left", "arrow_right",
                                  "distance", "video",     "check",    "close",    "speed",     "hand",     "gear",     "globe"};
}

const char* IconShapeName(IconShape shape) { return kNames[static_cast<int>(shape)]; }

IconShape IconShapeByName(std::string_view name) {
  // The comparison is case-sensitive, and the position of the match is the enum value.
  for (int i = 0; i < static_cast<int>(sizeof kNames / sizeof kNames[0]); ++i)
    if (name == kNames[i]) return static_cast<IconShape>(i);
  return IconShape::None;
}

}  // namespace engine
