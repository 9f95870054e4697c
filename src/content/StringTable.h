#pragma once
#include <span>

#include "ui/Localization.h"

namespace content {

// Every text our screens show, keyed by name, in English, Portuguese, Spanish, French and
// German. The English texts are the game's own; the others were written for the same room on
// screen.
std::span<const LocalizedString> StringTable();

}  // namespace content
