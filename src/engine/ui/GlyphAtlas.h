#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/FontFace.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// The fonts and the UI atlas. Glyphs are rasterised on first use at a whole pixel size and
// packed in shelves; its top-left 4x4 texels are opaque white, for solid shapes. When the
// atlas is full it starts over (a new generation), which a steady screen never needs.
class GlyphAtlas {
 public:
  struct Glyph {
    int index = 0;        // the font's glyph index, for kerning
    float advance = 0;    // pixels
    int x0 = 0, y0 = 0;   // bitmap box relative to the pen on the baseline, y down
    int width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  explicit GlyphAtlas(int size = 1024);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Both fonts were found and read.
  bool ready() const;
  // The face has a glyph of its own for the character (else it would draw the font's box).
  bool Covers(FontFace face, uint32_t codepoint) const;
  Glyph Get(FontFace face, int pixels, uint32_t codepoint);
  // The glyph's index and advance only, rasterising nothing: what laying out and measuring a
  // text need, so a text measured at a size it is never drawn at takes no room in the atlas.
  Glyph Metrics(FontFace face, int pixels, uint32_t codepoint);
  // The pair's kerning, kept in a fixed table after the font's slow answer: a label whose
  // number changes meets new pairs without allocating.
  float Kern(FontFace face, int pixels, int leftIndex, int rightIndex);
  float Ascent(FontFace face, int pixels) const;
  float Descent(FontFace face, int pixels) const;  // negative: below the baseline
  float LineHeight(FontFace face, int pixels) const;

  const UiAtlas& atlas() const { return pixels; }
  // the centre of the white block, for solid shapes
  float solidU() const { return solid; }
  float solidV() const { return solid; }

  static const char* FontPath(FontFace face);

 private:
  struct Fonts;
  bool Place(int w, int h, int& x, int& y);
  void Reset();

  std::unique_ptr<Fonts> fonts;
  UiAtlas pixels;
  // The glyphs made so far, in a table of its working size from the start, so a glyph's first
  // use allocates nothing: open addressing, a key's slot found by probing onwards. Past
  // kMaxGlyphs the atlas starts over, as when its pixels are full.
  static constexpr size_t kGlyphSlots = 4096, kMaxGlyphs = kGlyphSlots * 3 / 4;
  struct GlyphSlot {
    uint64_t key = ~uint64_t{0};  // ~0: free
    Glyph glyph;
  };
  std::vector<GlyphSlot> glyphs;
  size_t glyphCount = 0;
  GlyphSlot& SlotOf(uint64_t key);
  struct KernSlot {
    uint64_t key = ~uint64_t{0};
    float units = 0;  // in font units
  };
  std::vector<KernSlot> kerning;  // direct-mapped by face and glyph pair
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  float solid = 0;
};

}  // namespace engine
