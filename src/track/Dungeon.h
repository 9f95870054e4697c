#pragma once
#include "engine/core/Component.h"

// Marks the dungeon template. The run set-up reads its children and fires its "out".
class Dungeon : public engine::Component {};
