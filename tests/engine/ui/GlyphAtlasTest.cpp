// The glyph table holds its working size from the start and starts over when full, as the
// atlas's pixels do: a glyph asked for again, before or after a start over, is the same glyph
// with its pixels where its corners say.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GlyphAtlas.h"

namespace {

struct Asked {
  int px;
  uint32_t codepoint;
  engine::GlyphAtlas::Glyph glyph;
};

// Whether the glyph's box in the atlas holds some ink.
bool Inked(const engine::GlyphAtlas& atlas, const engine::GlyphAtlas::Glyph& g) {
  const engine::UiAtlas& a = atlas.atlas();
  const int x0 = static_cast<int>(g.u0 * static_cast<float>(a.width) + 0.5f), y0 = static_cast<int>(g.v0 * static_cast<float>(a.height) + 0.5f);
  for (int y = y0; y < y0 + g.height; ++y)
    for (int x = x0; x < x0 + g.width; ++x)
      if (a.pixels[static_cast<size_t>(y * a.width + x)] > 0) return true;
  return false;
}

TEST(GlyphAtlas, AGlyphAskedForAgainIsTheSameBeforeAndAfterTheTableStartsOver) {
  engine::GlyphAtlas atlas;
  if (!atlas.ready()) GTEST_SKIP() << "no fonts";
  std::vector<Asked> asked;
  // more sizes and letters than the table holds at once
  for (int px = 6; px < 38; ++px)
    for (uint32_t c = 'A'; c < 'A' + 104; ++c) asked.push_back({px, c, atlas.Get(engine::FontFace::Regular, px, c)});
  const uint32_t generation = atlas.atlas().generation;
  for (size_t i : {size_t{0}, size_t{1}, size_t{500}, asked.size() - 2, asked.size() - 1}) {
    const Asked& a = asked[i];
    const engine::GlyphAtlas::Glyph again = atlas.Get(engine::FontFace::Regular, a.px, a.codepoint);
    SCOPED_TRACE(i);
    EXPECT_EQ(again.index, a.glyph.index);
    EXPECT_EQ(again.advance, a.glyph.advance);
    EXPECT_EQ(again.width, a.glyph.width);
    EXPECT_EQ(again.height, a.glyph.height);
    if (again.width > 0) {
      EXPECT_TRUE(Inked(atlas, again));
    }
  }
  // the last ones were still in the table: asking again drew nothing new
  const engine::GlyphAtlas::Glyph last = atlas.Get(engine::FontFace::Regular, asked.back().px, asked.back().codepoint);
  EXPECT_EQ(last.u0, asked.back().glyph.u0);
  EXPECT_GT(generation, 0u);
}

}  // namespace
