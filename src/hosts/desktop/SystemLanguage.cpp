/*
 * Asks each source in turn and takes the first that yields a name: an empty result falls through
 * to the next, while "Unknown" ends the search.
 */
#include "hosts/desktop/SystemLanguage.h"

#include <SDL.h>

#include <cstdlib>

namespace hosts {

std::string DetectSystemLanguage() {
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string found;
    for (const SDL_Locale* l = locales; l->language && found.empty(); ++l) {
      std::string tag = l->language;
      // Gives "zh_TW", say, so the region can decide between the Chinese scripts.
      if (l->country) tag += std::string("_") + l->country;
      found = LanguageNameFromLocale(tag);
    }
    SDL_free(locales);
    if (!found.empty()) return found;
  }
#endif
  if (const char* lang = std::getenv("LANG")) {
    std::string found = LanguageNameFromLocale(lang);
    if (!found.empty()) return found;
  }
  return "English";
}

}  // namespace hosts
