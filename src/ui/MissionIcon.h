#pragma once
#include <string_view>

#include "engine/ui/IconShape.h"

// The vector icon that stands for a mission line's icon name ("icon_run", "icon_book", ...).
engine::IconShape MissionIcon(std::string_view name);
