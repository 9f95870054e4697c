/*
 * Breaks UTF-8 text into lines and measures it from glyph advances and kerning, without
 * rasterising. Lay walks the characters, remembering the last space, and hands finished byte
 * ranges to push, which trims them and measures them through Width. Lines refer to the text by
 * byte offset, so they hold only for the string they were laid from.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/GlyphAtlas.h"

namespace engine {

// Needs i < s.size(), and moves i on by at least one byte, so the callers' loops end. The bytes C3
// A9 give 3 << 6 | 0x29 = 0xE9.
uint32_t TextLayout::NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t c = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  }
  if ((c & 0xe0) == 0xc0) extra = 1, cp = c & 0x1fu;
  else if ((c & 0xf0) == 0xe0) extra = 2, cp = c & 0x0fu;
  else if ((c & 0xf8) == 0xf0) extra = 3, cp = c & 0x07u;
  else {
    ++i;
    return 0xfffd;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xfffd;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(i + static_cast<size_t>(k));
    if ((b & 0xc0) != 0x80) {
      // Skips the lead byte only, so a valid character right after a broken one is still read.
      ++i;
      return 0xfffd;
    }
    cp = (cp << 6) | (b & 0x3fu);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

float TextLayout::Width(GlyphAtlas& atlas, std::string_view text, FontFace face, int px) {
  float w = 0;
  int previous = -1;
  for (size_t i = 0; i < text.size();) {
    const GlyphAtlas::Glyph g = atlas.Metrics(face, px, NextCodepoint(text, i));
    if (previous >= 0) w += atlas.Kern(face, px, previous, g.index);
    w += g.advance;
    previous = g.index;
  }
  return w;
}

float TextLayout::Lay(GlyphAtlas& atlas, std::string_view text, FontFace face, int px, float maxWidth, bool wrap,
                      std::vector<Line>& lines) {
  lines.clear();
  float widest = 0;
  auto push = [&](size_t b, size_t e) {
    // trailing spaces do not count towards a line's width or alignment
    while (e > b && text[e - 1] == ' ') --e;
    const float w = Width(atlas, text.substr(b, e - b), face, px);
    lines.push_back({static_cast<uint32_t>(b), static_cast<uint32_t>(e), w});
    if (w > widest) widest = w;
  };
  size_t lineStart = 0;
  size_t i = 0;
  float penX = 0;
  size_t lastBreak = std::string_view::npos;  // a space where the line may end
  int previous = -1;
  while (i < text.size()) {
    const size_t at = i;
    const uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      push(lineStart, at);
      lineStart = i;
      penX = 0;
      previous = -1;
      lastBreak = std::string_view::npos;
      continue;
    }
    const GlyphAtlas::Glyph g = atlas.Metrics(face, px, cp);
    float step = g.advance + (previous >= 0 ? atlas.Kern(face, px, previous, g.index) : 0);
    // A space does not cause a wrap, and at > lineStart keeps a line's first character on it
    // however narrow maxWidth is.
    if (wrap && cp != ' ' && penX + step > maxWidth && at > lineStart) {
      if (lastBreak != std::string_view::npos) {
        push(lineStart, lastBreak);
        lineStart = lastBreak + 1;
      } else {
        push(lineStart, at);  // a word wider than the line breaks where it must
        lineStart = at;
      }
      lastBreak = std::string_view::npos;
      // The characters between the break and at move to the new line. With 10-pixel glyphs, no
      // kerning and maxWidth 50, "aaa bbb" overflows at the second b: "aaa" is pushed, lineStart
      // becomes 4 and penX restarts at 10.
      penX = Width(atlas, text.substr(lineStart, at - lineStart), face, px);
      previous = -1;
      if (at > lineStart) {
        size_t k = lineStart;
        uint32_t last = 0;
        while (k < at) last = NextCodepoint(text, k);
        previous = atlas.Metrics(face, px, last).index;
      }
      step = g.advance + (previous >= 0 ? atlas.Kern(face, px, previous, g.index) : 0);
    }
    if (cp == ' ') lastBreak = at;
    penX += step;
    previous = g.index;
  }
  // Runs for empty text too, which gives one line of width 0 and so a height of one line in
  // Measure.
  push(lineStart, text.size());
  return widest;
}

Vec2 TextLayout::Measure(GlyphAtlas& atlas, std::string_view text, FontFace face, int px, float maxWidth, bool wrap,
                         float lineSpacing, std::vector<Line>& scratch) {
  const float w = Lay(atlas, text, face, px, maxWidth, wrap, scratch);
  return {w, atlas.LineHeight(face, px) * lineSpacing * static_cast<float>(scratch.size())};
}

}  // namespace engine
