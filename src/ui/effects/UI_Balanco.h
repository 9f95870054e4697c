#pragma once
#include "ui/effects/CBalanco.h"

// The scene's variant, which behaves exactly like its base.
class UI_Balanco : public CBalanco {};
