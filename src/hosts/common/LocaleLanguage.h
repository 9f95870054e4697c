#pragma once
#include <string>
#include <string_view>

namespace hosts {

// The English name of a locale's language ("pt_BR.UTF-8" and "pt-BR" give "Portuguese"),
// the form the world takes its system language in. "" for no locale or the C/POSIX one, so
// the caller can try its next source; "Unknown" for a language we have no name for.
std::string LanguageNameFromLocale(std::string_view locale);

}  // namespace hosts
