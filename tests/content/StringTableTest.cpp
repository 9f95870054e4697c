// The string table itself: every text in all five languages with the values its English has,
// every character of it in both fonts the game draws with, and the whole scene switching its
// labels the moment the player picks another language.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "content/GameScene.h"
#include "content/StringTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "progress/MissionManager.h"
#include "support/TestWorld.h"
#include "ui/GUIMannager.h"
#include "ui/Localization.h"

namespace {

// the {n} markers of a text, in order
std::multiset<std::string> Markers(std::string_view text) {
  std::multiset<std::string> out;
  for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1))
    if (i + 2 < text.size() && text[i + 2] == '}') out.insert(std::string(text.substr(i, 3)));
  return out;
}

TEST(StringTable, EveryTextHasAllFiveLanguagesWithTheValuesItsEnglishPlaces) {
  std::set<std::string_view> keys;
  for (const LocalizedString& entry : content::StringTable()) {
    SCOPED_TRACE(std::string(entry.key));
    EXPECT_TRUE(keys.insert(entry.key).second) << "the key twice";
    for (int l = 0; l < kLanguageCount; ++l) {
      EXPECT_FALSE(entry.text[static_cast<size_t>(l)].empty()) << Localization::Name(static_cast<Language>(l));
      EXPECT_EQ(Markers(entry.text[static_cast<size_t>(l)]), Markers(entry.text[0]))
          << Localization::Name(static_cast<Language>(l));
    }
  }
  // the texts that the game's own tests and its design quote stay as they were in English
  engine::World world(QuietWorld());
  Localization& strings = world.Get<Localization>();
  strings.SetTable(content::StringTable());
  EXPECT_EQ(strings.Text("gameOver"), "GAME OVER");
  EXPECT_EQ(strings.Text("continue"), "CONTINUE");
  EXPECT_EQ(strings.Format("distanceRun", {26}), "Distance 26m");
  EXPECT_EQ(strings.Format("metres", {0}), "0m");
  EXPECT_EQ(strings.Format("percent", {56}), "56%");
}

TEST(StringTable, BothFontsTheGameLoadsDrawEveryCharacterOfEveryText) {
  engine::GlyphAtlas atlas(64);
  ASSERT_TRUE(atlas.ready()) << engine::GlyphAtlas::FontPath(engine::FontFace::Regular);
  int characters = 0;
  for (const LocalizedString& entry : content::StringTable())
    for (int l = 0; l < kLanguageCount; ++l) {
      const std::string_view text = entry.text[static_cast<size_t>(l)];
      for (size_t i = 0; i < text.size();) {
        const uint32_t c = engine::TextLayout::NextCodepoint(text, i);
        ++characters;
        EXPECT_NE(c, 0xfffdu) << entry.key << " in " << Localization::Name(static_cast<Language>(l)) << " is not UTF-8";
        for (engine::FontFace face : {engine::FontFace::Regular, engine::FontFace::Bold})
          EXPECT_TRUE(atlas.Covers(face, c)) << "U+" << std::hex << c << " of " << entry.key << " in "
                                             << Localization::Name(static_cast<Language>(l));
      }
    }
  EXPECT_GT(characters, 1000);
  // and the check itself tells a missing glyph
  EXPECT_FALSE(atlas.Covers(engine::FontFace::Regular, 0x4e2d));  // a CJK character DejaVu lacks
}

engine::GameObject& Named(engine::World& world, const char* name) {
  engine::GameObject* o = world.Find(name);
  if (!o) throw std::runtime_error(std::string("no ") + name);
  return *o;
}
const std::string& TextOf(engine::World& world, const char* name) {
  return Named(world, name).GetComponent<engine::Text>()->text;
}

TEST(StringTable, PickingALanguageChangesTheMenuAtOnceAndThePanelsShownLater) {
  engine::WorldConfig config = QuietWorld();
  config.systemLanguage = "English";
  engine::World world(config);
  content::BuildGameScene(world);
  RunFor(world, 3.0);
  ASSERT_EQ(TextOf(world, "btnPlay_text"), "PLAY");
  EXPECT_EQ(TextOf(world, "txtName"), "Knight");
  const std::string englishMission = TextOf(world, "txtMission");
  Localization& strings = world.Get<Localization>();
  strings.Choose(1 + static_cast<int>(Language::Portuguese));
  EXPECT_EQ(TextOf(world, "btnPlay_text"), "JOGAR");
  EXPECT_EQ(TextOf(world, "btnShop_text"), "LOJA");
  EXPECT_EQ(TextOf(world, "txtName"), "Cavaleiro");
  RunFor(world, 0.1);
  // the mission in the Portuguese text its line carries
  EXPECT_EQ(TextOf(world, "txtMission"), MissionManager::Instance().GetDescriptionMission());
  EXPECT_NE(TextOf(world, "txtMission"), englishMission);
  strings.Choose(1 + static_cast<int>(Language::German));
  RunFor(world, 0.1);
  EXPECT_EQ(TextOf(world, "txtMission"), englishMission);  // every language but Portuguese reads the English
  // a panel hidden at the change reads its texts as it opens
  engine::GameObject* pause = world.Find("pl_paude");
  EXPECT_EQ(pause, nullptr);  // hidden panels are not found
  GUIMannager::Instance().pl_paude->SetActive(true);
  EXPECT_EQ(TextOf(world, "txtPaused"), "PAUSIERT");
  EXPECT_EQ(TextOf(world, "btnResume_text"), "WEITER");
}

}  // namespace
