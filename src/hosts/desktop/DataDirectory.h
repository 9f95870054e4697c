#pragma once
#include <string>

namespace hosts {

// Where the player's settings and saves live: $XDG_DATA_HOME/brimvault, or
// ~/.local/share/brimvault when that is unset. The XDG rules ignore a relative
// $XDG_DATA_HOME, and so do we. "" when neither gives an absolute place.
std::string ResolveDataDirectory(const char* xdgDataHome, const char* home);

// The folder from the environment, created if absent; "" with a message when it cannot be.
std::string PrepareDataDirectory(std::string& error);

}  // namespace hosts
