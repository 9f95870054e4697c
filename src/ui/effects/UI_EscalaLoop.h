#pragma once
#include "ui/effects/CEscalaLoop.h"

// The scene's variant, which behaves exactly like its base.
class UI_EscalaLoop : public CEscalaLoop {};
