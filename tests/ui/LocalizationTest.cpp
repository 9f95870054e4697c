// The screens' language: which one is in use for each choice and device, the choice stored and
// read back, texts looked up by key, numbers written the language's way, and the labels that
// follow a change at once (and those hidden at the time, when they are shown again).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "ui/Localization.h"
#include "ui/LocalizedText.h"

namespace {

// The columns run English, Portuguese, Spanish, French, German. The score row names its
// placeholders in reverse, so filling them by position in the text instead of by index would show.
// The onlyEnglish row leaves the other four columns empty to exercise the fallback, and the French
// group separator is a narrow no-break space, which takes several bytes in UTF-8.
constexpr LocalizedString kFixtureStrings[] = {
    {"numberGroup", {",", ".", ".", "\u202f", "."}},
    {"numberDecimal", {".", ",", ",", ",", ","}},
    {"metres", {"{0}m", "{0} m", "{0} m", "{0} m", "{0} m"}},
    {"score", {"{1} of {0}", "{1} de {0}", "{1} de {0}", "{1} sur {0}", "{1} von {0}"}},
    {"play", {"PLAY", "JOGAR", "JUGAR", "JOUER", "SPIELEN"}},
    {"onlyEnglish", {"Only", "", "", "", ""}},
    {"languageSystem", {"System", "Sistema", "Sistema", "Système", "System"}},
    {"languageGerman", {"Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch"}},
};

// Builds a quiet world on a device of the given language. Worlds given the same dataDir see the
// same stored settings, which is how the tests act out a restart.
engine::WorldConfig Speaking(const char* device, const std::string& dataDir = "") {
  engine::WorldConfig c = QuietWorld();
  c.systemLanguage = device;
  c.dataDir = dataDir;
  return c;
}

TEST(Localization, SystemFollowsTheDeviceAndAChoiceOverridesIt) {
  const struct {
    const char* device;
    Language expected;
  } cases[] = {{"English", Language::English}, {"Portuguese", Language::Portuguese}, {"Spanish", Language::Spanish},
               {"French", Language::French},   {"German", Language::German},
               // a language the game does not ship, and none at all, read in English
               {"Japanese", Language::English}, {"", Language::English}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    engine::World world(Speaking(c.device));
    Localization& strings = world.Get<Localization>();
    strings.SetTable(kFixtureStrings);
    EXPECT_EQ(strings.choice(), 0);
    EXPECT_EQ(strings.language(), c.expected);
    // Choice 0 means the device's language, so a language's choice number is its enum value plus
    // one.
    strings.Choose(1 + static_cast<int>(Language::German));
    EXPECT_EQ(strings.Text("play"), "SPIELEN");
    // Going back to 0 must bring the device's language back, not keep the last one chosen.
    strings.Choose(0);
    EXPECT_EQ(strings.language(), c.expected);
  }
}

TEST(Localization, TheControlCyclesSystemThenEachLanguageAndTheChoiceSurvivesARestart) {
  // Declared outside the inner block so that the folder outlives the first world and the second
  // can read it. The block itself ends the first world before the other starts.
  TempFolder data;
  {
    engine::World world(Speaking("Portuguese", data.path().string()));
    Localization& strings = world.Get<Localization>();
    strings.SetTable(kFixtureStrings);
    // The System entry is itself translated, here into the device's Portuguese, while a language's
    // own entry reads the same in every column.
    EXPECT_EQ(strings.ChoiceText(), "Sistema");
    const Language order[] = {Language::English, Language::Portuguese, Language::Spanish, Language::French,
                              Language::German};
    // Starting from choice 0, five steps visit choices 1 to 5, and the sixth, below, wraps round
    // to 0.
    for (Language l : order) {
      strings.NextChoice();
      EXPECT_EQ(strings.language(), l);
    }
    EXPECT_EQ(strings.ChoiceText(), "Deutsch");
    // The setting holds the language's English name, neither its number nor the label the player
    // sees.
    EXPECT_EQ(world.settings().GetString("language"), "German");
    strings.NextChoice();  // round to System again
    EXPECT_EQ(strings.choice(), 0);
    EXPECT_EQ(strings.language(), Language::Portuguese);
    EXPECT_EQ(world.settings().GetString("language"), "System");
    // French differs from the device's Portuguese, so the second world can only get it from the
    // stored choice.
    strings.Choose(1 + static_cast<int>(Language::French));
  }
  engine::World again(Speaking("Portuguese", data.path().string()));
  EXPECT_EQ(again.Get<Localization>().language(), Language::French);
}

TEST(Localization, AStoredLanguageTheGameDoesNotShipFollowsTheDevice) {
  TempFolder data;
  {
    engine::World world(Speaking("Spanish", data.path().string()));
    // Writes the setting directly, past Localization, as NextChoice and Choose give no way to
    // store an unknown name.
    world.settings().SetString("language", "Klingon");
  }
  engine::World world(Speaking("Spanish", data.path().string()));
  Localization& strings = world.Get<Localization>();
  EXPECT_EQ(strings.choice(), 0);
  EXPECT_EQ(strings.language(), Language::Spanish);
  // and the unknown value is left as it was until the player chooses
  EXPECT_EQ(world.settings().GetString("language"), "Klingon");
}

TEST(Localization, TextsByKeyWithTheEnglishForAMissingTranslationAndTheKeyForAMissingText) {
  // A French device, because the French column of onlyEnglish is empty and the lookup has to fall
  // back to English.
  engine::World world(Speaking("French"));
  Localization& strings = world.Get<Localization>();
  strings.SetTable(kFixtureStrings);
  EXPECT_EQ(strings.Text("play"), "JOUER");
  EXPECT_EQ(strings.Text("onlyEnglish"), "Only");
  EXPECT_EQ(strings.Text("noSuchKey"), "noSuchKey");
  EXPECT_TRUE(strings.Has("play"));
  EXPECT_FALSE(strings.Has("noSuchKey"));
}

TEST(Localization, NumbersAndUnitsAreWrittenTheLanguagesWay) {
  const struct {
    const char* device;
    const char* grouped;     // 1234567
    const char* metres;      // 1234
    const char* small;       // 999, never grouped
    const char* negative;    // -1000
    const char* decimal;     // 1234.5 to one decimal
    const char* placed;      // "{1} of {0}" with 5 and 3
  } cases[] = {
      {"English", "1,234,567", "1,234m", "999", "-1,000", "1,234.5", "3 of 5"},
      {"Portuguese", "1.234.567", "1.234 m", "999", "-1.000", "1.234,5", "3 de 5"},
      {"Spanish", "1.234.567", "1.234 m", "999", "-1.000", "1.234,5", "3 de 5"},
      {"French", "1\u202f234\u202f567", "1\u202f234 m", "999", "-1\u202f000", "1\u202f234,5", "3 sur 5"},
      {"German", "1.234.567", "1.234 m", "999", "-1.000", "1.234,5", "3 von 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    engine::World world(Speaking(c.device));
    Localization& strings = world.Get<Localization>();
    strings.SetTable(kFixtureStrings);
    // Groups of three are counted from the right, so 1234567 splits into 1, 234 and 567.
    EXPECT_EQ(strings.Number(1234567), c.grouped);
    // Numbers put into a placeholder are grouped too: 1234 becomes 1,234 before the English unit
    // is attached.
    EXPECT_EQ(strings.Format("metres", {1234}), c.metres);
    EXPECT_EQ(strings.Number(999), c.small);
    // The sign does not count as a digit: -1000 has four digits and gets one separator, after the
    // 1.
    EXPECT_EQ(strings.Number(-1000), c.negative);
    std::string decimal;
    // Uses both separators of the language: in German 1234.5 has a point for the group and a comma
    // for the decimal.
    strings.AppendDecimal(decimal, 1234.5, 1);
    EXPECT_EQ(decimal, c.decimal);
    // The arguments are numbered from 0, so {0} is 5 and {1} is 3, which the English text places
    // as 3 of 5.
    EXPECT_EQ(strings.Format("score", {5, 3}), c.placed);
  }
  engine::World world(Speaking("English"));
  Localization& strings = world.Get<Localization>();
  strings.SetTable(kFixtureStrings);
  EXPECT_EQ(strings.Number(0), "0");
  // The lowest 64-bit value has no positive counterpart in the same type, so a plain negation
  // before writing the digits would overflow.
  EXPECT_EQ(strings.Number(INT64_MIN), "-9,223,372,036,854,775,808");
  std::string out = "old text";
  strings.Format(out, "metres", {26});
  EXPECT_EQ(out, "26m");  // written over what the label held
}

TEST(Localization, ShownLabelsFollowAChangeAtOnceAndHiddenOnesWhenShown) {
  engine::World world(Speaking("English"));
  Localization& strings = world.Get<Localization>();
  strings.SetTable(kFixtureStrings);
  // Builds each label while its object is inactive, so that the key is already set when
  // LocalizedText first becomes active. Activating it at the end is what fills in the text, with
  // no frame run.
  auto label = [&world](const char* name) -> engine::Text& {
    engine::GameObject& o = world.CreateObject(name);
    o.SetActive(false);
    o.AddComponent<engine::RectTransform>().sizeDelta = {2000, 100};
    engine::Text& text = o.AddComponent<engine::Text>();
    o.AddComponent<LocalizedText>().key = "play";
    o.SetActive(true);
    return text;
  };
  engine::Text& shown = label("shown");
  engine::Text& hidden = label("hidden");
  EXPECT_EQ(shown.text, "PLAY");
  // Hidden before the change, so this label keeps PLAY through it and catches up only when it is
  // shown again.
  hidden.gameObject().SetActive(false);
  strings.Choose(1 + static_cast<int>(Language::Portuguese));
  EXPECT_EQ(shown.text, "JOGAR");  // before any frame
  EXPECT_EQ(hidden.text, "PLAY");
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(hidden.text, "JOGAR");
  // a label that goes away stops following
  world.Destroy(shown.gameObject());
  // Destruction is deferred, so it is carried out here, before the next change of language. From
  // this point the reference shown no longer refers to a live label, and only the other one may be
  // read.
  world.FlushDestroyed();
  strings.Choose(1 + static_cast<int>(Language::Spanish));
  EXPECT_EQ(hidden.text, "JUGAR");
}

}  // namespace
