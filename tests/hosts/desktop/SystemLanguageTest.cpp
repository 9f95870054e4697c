/*
 * Checks how a locale string becomes an English language name, first through
 * LanguageNameFromLocale alone and then through DetectSystemLanguage, which reads the process
 * environment. The two differ when nothing names a language: the first returns an empty string,
 * the second falls back to English. The environment checks change real process variables, so each
 * holds a LocaleEnvironment that restores them when its scope ends.
 */
#include "hosts/desktop/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace hosts {
namespace {

TEST(SystemLanguageTest, LocalesNameTheirLanguageInEnglish) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // Letter case, the choice of - or _ and whatever follows a . or @ do not change the name, while
  // for zh the region or script picks the variant.
  const Case cases[] = {
      {"pt_BR.UTF-8", "Portuguese"},
      {"pt-BR", "Portuguese"},
      {"PT_br", "Portuguese"},
      {"pt", "Portuguese"},
      {"en_US.UTF-8", "English"},
      {"en_GB.ISO-8859-15@euro", "English"},
      {"de_DE@euro", "German"},
      {"sr_RS@latin", "Serbian"},
      {"fr_CA:en_US:en", "French"},  // a $LANGUAGE list: the first one is the favourite
      {"nb_NO", "Norwegian"},
      {"nn", "Norwegian"},
      {"iw_IL", "Hebrew"},  // the old code some systems still send
      {"fil_PH", "Filipino"},
      {"zh_CN", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh-HK", "ChineseTraditional"},
      {"zh_Hant", "ChineseTraditional"},
      {"zh-Hans-HK", "ChineseSimplified"},  // the script outranks the region
      {"xx_YY", "Unknown"},
      // no locale at all: the caller asks its next source
      {"", ""},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageNameFromLocale(c.locale), c.language) << '"' << c.locale << '"';
}

using LocaleVariables = std::map<std::string, std::string>;

// Sets the locale variables for one test, unsetting the others, and puts them back after.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const LocaleVariables& values) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
      // The text is copied at once because the pointer from getenv may stop being valid when
      // setenv changes the variable. A null pointer is kept as nullopt, so unset and set-but-empty
      // stay apart.
      const char* old = std::getenv(name);
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
      const auto it = values.find(name);
      Set(name, it == values.end() ? std::nullopt : std::optional<std::string>(it->second));
    }
  }
  ~LocaleEnvironment() {
    for (const auto& [name, value] : saved) Set(name, value);
  }

 private:
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
  std::map<std::string, std::optional<std::string>> saved;
};

TEST(SystemLanguageTest, TheEnvironmentsLocaleNamesThePlayersLanguage) {
  {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of its statement,
    // restoring the variables before the check runs.
    LocaleEnvironment env(LocaleVariables{{"LANG", "pt_PT.UTF-8"}});
    EXPECT_EQ(DetectSystemLanguage(), "Portuguese");
  }
  {
    LocaleEnvironment env(LocaleVariables{{"LANGUAGE", "ja_JP:en_US"}});
    EXPECT_EQ(DetectSystemLanguage(), "Japanese") << "the favourite of a preference list";
  }
  {
    LocaleEnvironment env(LocaleVariables{{"LANG", "C"}});
    EXPECT_EQ(DetectSystemLanguage(), "English") << "no language set falls back to English";
  }
  {
    LocaleEnvironment env(LocaleVariables{});
    EXPECT_EQ(DetectSystemLanguage(), "English");
  }
}

}  // namespace
}  // namespace hosts
