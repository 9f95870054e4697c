#pragma once
#include <string>

#include "hosts/common/LocaleLanguage.h"

namespace hosts {

// The player's language: SDL's preferred locales first, then $LANG, else English.
std::string DetectSystemLanguage();

}  // namespace hosts
