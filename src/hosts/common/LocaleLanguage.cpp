// The locale-to-language table, apart from SDL so that the browser build shares it.
#include "hosts/common/LocaleLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace hosts {

namespace {

// ISO 639 codes to English names, including the old codes some systems still report.
constexpr std::array<std::pair<std::string_view, std::string_view>, 50> kLanguages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"ga", "Irish"},      {"gl", "Galician"},   {"he", "Hebrew"},
    {"iw", "Hebrew"},    {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},     {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"nl", "Dutch"},     {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"fil", "Filipino"},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Chinese is split by script, since the two written forms need their own texts. Without a
// script, the region tells: Taiwan, Hong Kong and Macau write the traditional one.
std::string ChineseName(std::string_view rest) {
  const std::string r = Lower(rest);
  bool traditionalRegion = false;
  for (size_t start = 0; start <= r.size();) {
    const size_t end = std::min(r.find('_', start), r.size());
    const std::string_view part = std::string_view(r).substr(start, end - start);
    if (part == "hant") return "ChineseTraditional";
    if (part == "hans") return "ChineseSimplified";
    if (part == "tw" || part == "hk" || part == "mo") traditionalRegion = true;
    start = end + 1;
  }
  return traditionalRegion ? "ChineseTraditional" : "ChineseSimplified";
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
  // $LANGUAGE-style lists name the favourite first; encodings and modifiers say nothing here
  locale = locale.substr(0, locale.find(':'));
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return "";

  std::string normal(locale);
  std::replace(normal.begin(), normal.end(), '-', '_');
  const size_t cut = normal.find('_');
  const std::string code = Lower(std::string_view(normal).substr(0, cut));
  const std::string_view rest = cut == std::string::npos ? std::string_view{} : std::string_view(normal).substr(cut + 1);

  if (code == "zh") return ChineseName(rest);
  for (const auto& [iso, name] : kLanguages)
    if (iso == code) return std::string(name);
  return "Unknown";
}

}  // namespace hosts
