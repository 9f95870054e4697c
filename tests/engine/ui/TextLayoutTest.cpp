// Text measurement and wrapping with the game's fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::FontFace;
using engine::TextLayout;

// Lays the text out at size 40 and cuts it up by each line's begin and end, which are byte offsets
// with end exclusive. Every wrapped line is checked on the way: one wider than allowed may hold no
// space, since a space would have been a place to break.
std::vector<std::string> Lines(engine::GlyphAtlas& atlas, const std::string& text, float width, bool wrap = true) {
  std::vector<TextLayout::Line> lines;
  TextLayout::Lay(atlas, text, FontFace::Regular, 40, width, wrap, lines);
  std::vector<std::string> out;
  for (const auto& l : lines) {
    const std::string line = text.substr(l.begin, l.end - l.begin);
    // a wrapped line stays within the width, unless it is a single word that cannot
    if (wrap && l.width > width) {
      EXPECT_EQ(line.find(' '), std::string::npos) << line;
    }
    out.push_back(line);
  }
  return out;
}

TEST(TextLayout, TheFontsAreFoundAndWidthsGrowWithTextSizeAndBoldness) {
  engine::GlyphAtlas atlas;
  ASSERT_TRUE(atlas.ready());
  const float a = TextLayout::Width(atlas, "1250", FontFace::Regular, 40);
  EXPECT_GT(a, 40.0f);
  EXPECT_LT(a, 120.0f);
  // Doubling the size should double the width; the tolerance of 2 leaves room for small
  // differences between the two sizes.
  EXPECT_NEAR(TextLayout::Width(atlas, "1250", FontFace::Regular, 80), 2 * a, 2.0f);
  EXPECT_GT(TextLayout::Width(atlas, "1250", FontFace::Bold, 40), a);
  EXPECT_GT(atlas.LineHeight(FontFace::Regular, 40), 40.0f);
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidthAndBreaksAtNewlines) {
  engine::GlyphAtlas atlas;
  // Measured rather than fixed, so the cases hold whatever the font's widths: one unit more than
  // "Swipe up to" leaves no room for the next word. The space at the break belongs to neither
  // line, and an empty text still gives one line.
  const float word = TextLayout::Width(atlas, "Swipe up to", FontFace::Regular, 40);
  struct Case {
    std::string text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"Swipe up to jump", 2000, true, {"Swipe up to jump"}},
      {"Swipe up to jump", word + 1, true, {"Swipe up to", "jump"}},
      {"Swipe up to jump", word + 1, false, {"Swipe up to jump"}},
      {"one\ntwo", 2000, true, {"one", "two"}},
      {"Não existe", 2000, true, {"Não existe"}},
      {"", 100, true, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(atlas, c.text, c.width, c.wrap), c.lines) << c.text;
  // a word wider than the line gets lines of its own, broken where it must
  const auto broken = Lines(atlas, "Incomprehensibilities", 120);
  ASSERT_GT(broken.size(), 1u);
  std::string joined;
  for (const auto& l : broken) joined += l;
  // Joining the pieces shows that a forced break drops no letter and adds no hyphen.
  EXPECT_EQ(joined, "Incomprehensibilities");
}

// 0xC3 announces a second byte that is not there, so one U+FFFD comes out and the index stops at
// 2, the text's size. With 0xA3 behind it the pair gives 0xC0 + 0x23 = 0xE3.
TEST(TextLayout, MalformedUtf8ReadsAsReplacementCharactersAndEndsInsideTheText) {
  const std::string text = "a\xc3";  // a lead byte cut off at the end
  size_t i = 0;
  EXPECT_EQ(TextLayout::NextCodepoint(text, i), 'a');
  EXPECT_EQ(TextLayout::NextCodepoint(text, i), 0xfffdu);
  EXPECT_EQ(i, text.size());
  const std::string accent = "\xc3\xa3";  // ã
  i = 0;
  EXPECT_EQ(TextLayout::NextCodepoint(accent, i), 0xe3u);
}

}  // namespace

namespace {

// Measuring a text at a size it is never drawn at (a label fitted to its room, the snapshot's
// overflow check) puts no glyph in the atlas, so it cannot fill it and make the screen's drawn
// glyphs start over; and it measures what drawing lays out.
TEST(TextLayout, MeasuringRasterisesNothingAndAgreesWithTheDrawnGlyphs) {
  engine::GlyphAtlas atlas;
  ASSERT_TRUE(atlas.ready());
  const uint32_t before = atlas.atlas().generation;
  std::vector<TextLayout::Line> lines;
  const float measured = TextLayout::Width(atlas, "Wisch hoch, um Fallen zu überspringen", FontFace::Bold, 92);
  TextLayout::Measure(atlas, "Ramasse 1\u202f000 pièces", FontFace::Regular, 77, 300, true, 1, lines);
  EXPECT_EQ(atlas.atlas().generation, before);
  float drawn = 0;
  int previous = -1;
  const std::string text = "Wisch hoch, um Fallen zu überspringen";
  for (size_t i = 0; i < text.size();) {
    const engine::GlyphAtlas::Glyph g = atlas.Get(FontFace::Bold, 92, TextLayout::NextCodepoint(text, i));
    if (previous >= 0) drawn += atlas.Kern(FontFace::Bold, 92, previous, g.index);
    drawn += g.advance;
    previous = g.index;
  }
  EXPECT_NE(atlas.atlas().generation, before);  // drawing does rasterise
  EXPECT_FLOAT_EQ(measured, drawn);
}

}  // namespace
