#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontFace.h"

namespace engine {

class GlyphAtlas;

// Breaks a text into lines: at each newline, and, when wrapping, at the last space before a
// line would grow wider than the width (a word longer than the width gets a line of its own).
// Widths are in the font's pixels.
class TextLayout {
 public:
  struct Line {
    uint32_t begin = 0, end = 0;  // bytes of the text, without the break
    float width = 0;
  };

  // Fills lines (cleared first, its storage kept) and returns the widest line's width.
  static float Lay(GlyphAtlas& atlas, std::string_view text, FontFace face, int pixels, float maxWidth, bool wrap,
                   std::vector<Line>& lines);
  // The width and height of the text laid out so, in pixels.
  static Vec2 Measure(GlyphAtlas& atlas, std::string_view text, FontFace face, int pixels, float maxWidth, bool wrap,
                      float lineSpacing, std::vector<Line>& scratch);
  // The next code point of UTF-8 text from byte i, moving i past it; a malformed byte reads
  // as U+FFFD and is skipped alone.
  static uint32_t NextCodepoint(std::string_view text, size_t& i);
  // The width of a run of text on one line.
  static float Width(GlyphAtlas& atlas, std::string_view text, FontFace face, int pixels);
};

}  // namespace engine
