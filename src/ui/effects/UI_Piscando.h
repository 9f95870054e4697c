#pragma once
#include "ui/effects/CPiscando.h"

// The scene's variant, which behaves exactly like its base.
class UI_Piscando : public CPiscando {};
