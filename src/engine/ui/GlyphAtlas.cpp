/*
 * Rasterizes glyphs on demand into one square single-channel image and caches their metrics and
 * texture coordinates by face, pixel size and code point. Get looks in the hash table first; on a
 * miss it measures the glyph, has Place find room on a shelf, draws it and stores the slot. When
 * the image or the table is full, Reset empties both, so coordinates handed out earlier no longer
 * hold. The generation in the image rises with each change of its pixels. Metrics and Kern serve
 * text measurement without touching the image.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <stb_truetype.h>

// the build gives the font files' paths (BRIMVAULT_FONT_REGULAR, BRIMVAULT_FONT_BOLD)
#if !defined(BRIMVAULT_FONT_REGULAR) || !defined(BRIMVAULT_FONT_BOLD)
#error "the build names the font files"
#endif

namespace engine {

namespace {

// Blank pixels kept to the right of and below each glyph, so that neighbours never touch.
constexpr int kPadding = 1;
// Side of the opaque square that Reset paints in the top left corner.
constexpr int kWhite = 4;

// A file that cannot be opened gives an empty vector, which the constructor takes as a face that
// is not loaded.
std::vector<unsigned char> ReadFile(const char* path) {
  std::vector<unsigned char> bytes;
  if (FILE* f = std::fopen(path, "rb")) {
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

// The font files are read once per program and only ever read afterwards.
const std::vector<unsigned char>& FontBytes(FontFace face) {
  // stbtt_InitFont keeps a pointer into these bytes instead of copying them, so they must outlive
  // every atlas; static storage sees to that.
  static const std::vector<unsigned char> regular = ReadFile(BRIMVAULT_FONT_REGULAR);
  static const std::vector<unsigned char> bold = ReadFile(BRIMVAULT_FONT_BOLD);
  return face == FontFace::Bold ? bold : regular;
}

// The code point takes the low 32 bits, the size the next 16, the face bit 56: bold 'A' at 32
// pixels is 0x0100002000000041. Bits 48 to 55 stay zero, so no key equals the all-ones value that
// marks an empty slot.
uint64_t Key(FontFace face, int pixels, uint32_t codepoint) {
  return (static_cast<uint64_t>(face == FontFace::Bold) << 56) | (static_cast<uint64_t>(pixels & 0xffff) << 32) | codepoint;
}

}  // namespace

// Index 0 is regular and 1 is bold. An info may be used only where its loaded flag is set.
struct GlyphAtlas::Fonts {
  stbtt_fontinfo info[2];
  bool loaded[2] = {false, false};
  const stbtt_fontinfo& Of(FontFace face) const { return info[face == FontFace::Bold ? 1 : 0]; }
  // Maps the em square, not ascent to descent, to pixelSize: 32 pixels on a 2048-unit em gives
  // 1/64 pixel per unit.
  float Scale(FontFace face, int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&Of(face), static_cast<float>(pixelSize)); }
};

const char* GlyphAtlas::FontPath(FontFace face) { return face == FontFace::Bold ? BRIMVAULT_FONT_BOLD : BRIMVAULT_FONT_REGULAR; }

GlyphAtlas::GlyphAtlas(int size) : fonts(std::make_unique<Fonts>()) {
  for (int i = 0; i < 2; ++i) {
    const auto& bytes = FontBytes(i == 1 ? FontFace::Bold : FontFace::Regular);
    if (!bytes.empty()) fonts->loaded[i] = stbtt_InitFont(&fonts->info[i], bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) != 0;
  }
  pixels.width = pixels.height = size;
  pixels.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  // The centre of the white square, the same for u and v: 2/1024 for a size of 1024. Sampling
  // there gives full coverage.
  solid = (kWhite * 0.5f) / static_cast<float>(size);
  glyphs.resize(kGlyphSlots);
  kerning.resize(4096);
  Reset();
}

// Defined here because unique_ptr can delete Fonts only where the type is complete.
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::ready() const { return fonts->loaded[0] && fonts->loaded[1]; }

// Glyph index 0 is the font's missing-glyph shape, so it counts as not covered.
bool GlyphAtlas::Covers(FontFace face, uint32_t codepoint) const {
  const int f = face == FontFace::Bold ? 1 : 0;
  return fonts->loaded[f] && stbtt_FindGlyphIndex(&fonts->info[f], static_cast<int>(codepoint)) != 0;
}

// Kerning entries survive, since they hold font units and do not depend on the image.
void GlyphAtlas::Reset() {
  std::fill(pixels.pixels.begin(), pixels.pixels.end(), 0);
  for (int y = 0; y < kWhite; ++y)
    for (int x = 0; x < kWhite; ++x) pixels.pixels[static_cast<size_t>(y * pixels.width + x)] = 255;
  std::fill(glyphs.begin(), glyphs.end(), GlyphSlot{});
  glyphCount = 0;
  // The first shelf starts right of the white square and is already as high as it, so the next
  // shelf opens below, at y = 5.
  shelfX = kWhite + kPadding;
  shelfY = 0;
  shelfHeight = kWhite;
  ++pixels.generation;
}

// Fills shelves left to right and top to bottom. At width 256 with shelfX at 240, a glyph 20 wide
// needs 261, so it opens a new shelf. A failed call may already have moved to that shelf; Get
// follows a failure with Reset.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kPadding > pixels.width || h + kPadding > pixels.height) return false;
  if (shelfX + w + kPadding > pixels.width) {
    shelfY += shelfHeight + kPadding;
    shelfX = 0;
    shelfHeight = 0;
  }
  if (shelfY + h + kPadding > pixels.height) return false;
  x = shelfX;
  y = shelfY;
  shelfX += w + kPadding;
  if (h > shelfHeight) shelfHeight = h;
  return true;
}

// Returns the slot holding key, or the empty one where it belongs; the caller tells them apart by
// comparing keys. The top 12 bits of the product pick the start and probing goes on linearly,
// wrapping by mask, so kGlyphSlots must be a power of two and a free slot must remain for the
// search to end.
GlyphAtlas::GlyphSlot& GlyphAtlas::SlotOf(uint64_t key) {
  size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (kGlyphSlots - 1);
  while (glyphs[i].key != key && glyphs[i].key != ~uint64_t{0}) i = (i + 1) & (kGlyphSlots - 1);
  return glyphs[i];
}

// A miss is computed but not stored: a stored slot without pixels would later be returned by Get
// as if it had been drawn.
GlyphAtlas::Glyph GlyphAtlas::Metrics(FontFace face, int px, uint32_t codepoint) {
  const uint64_t key = Key(face, px, codepoint);
  if (const GlyphSlot& found = SlotOf(key); found.key == key) return found.glyph;
  Glyph g;
  const int f = face == FontFace::Bold ? 1 : 0;
  if (!fonts->loaded[f] || px <= 0) return g;
  const stbtt_fontinfo& info = fonts->info[f];
  g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, g.index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * fonts->Scale(face, px);
  return g;
}

GlyphAtlas::Glyph GlyphAtlas::Get(FontFace face, int px, uint32_t codepoint) {
  const uint64_t key = Key(face, px, codepoint);
  if (const GlyphSlot& found = SlotOf(key); found.key == key) return found.glyph;
  if (glyphCount >= kMaxGlyphs) Reset();
  Glyph g;
  const int f = face == FontFace::Bold ? 1 : 0;
  if (!fonts->loaded[f] || px <= 0) return g;
  const stbtt_fontinfo& info = fonts->info[f];
  g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  const float scale = fonts->Scale(face, px);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, g.index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * scale;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info, g.index, scale, scale, &x0, &y0, &x1, &y1);
  g.x0 = x0;
  g.y0 = y0;
  g.width = x1 - x0;
  g.height = y1 - y0;
  // A glyph with an empty box, such as a space, takes no room but is still cached for its advance.
  if (g.width > 0 && g.height > 0) {
    int x, y;
    if (!Place(g.width, g.height, x, y)) {
      Reset();  // full: start over; what this frame already drew shows for one frame only
      if (!Place(g.width, g.height, x, y)) return g;
    }
    stbtt_MakeGlyphBitmap(&info, &pixels.pixels[static_cast<size_t>(y * pixels.width + x)], g.width, g.height,
                          pixels.width, scale, scale, g.index);
    ++pixels.generation;
    const float inv = 1.0f / static_cast<float>(pixels.width);
    g.u0 = static_cast<float>(x) * inv;
    g.v0 = static_cast<float>(y) * inv;
    g.u1 = static_cast<float>(x + g.width) * inv;
    g.v1 = static_cast<float>(y + g.height) * inv;
  }
  GlyphSlot& slot = SlotOf(key);  // after any start over above
  slot.key = key;
  slot.glyph = g;
  ++glyphCount;
  return g;
}

// left and right are glyph indices, not code points. Each pair has a single slot and a colliding
// pair overwrites it. The cached value is in font units, so one entry serves every pixel size.
float GlyphAtlas::Kern(FontFace face, int px, int left, int right) {
  const int f = face == FontFace::Bold ? 1 : 0;
  if (!fonts->loaded[f]) return 0;
  const uint64_t key = (static_cast<uint64_t>(f) << 48) | (static_cast<uint64_t>(left & 0xffffff) << 24) |
                       static_cast<uint64_t>(right & 0xffffff);
  KernSlot& slot = kerning[(key * 0x9E3779B97F4A7C15ull) >> 52];  // 4096 slots
  if (slot.key != key) slot = {key, static_cast<float>(stbtt_GetGlyphKernAdvance(&fonts->info[f], left, right))};
  return slot.units * fonts->Scale(face, px);
}

float GlyphAtlas::Ascent(FontFace face, int px) const {
  const int f = face == FontFace::Bold ? 1 : 0;
  if (!fonts->loaded[f]) return 0;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&fonts->info[f], &ascent, &descent, &gap);
  return static_cast<float>(ascent) * fonts->Scale(face, px);
}

float GlyphAtlas::Descent(FontFace face, int px) const {
  const int f = face == FontFace::Bold ? 1 : 0;
  if (!fonts->loaded[f]) return 0;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&fonts->info[f], &ascent, &descent, &gap);
  return static_cast<float>(descent) * fonts->Scale(face, px);
}

float GlyphAtlas::LineHeight(FontFace face, int px) const {
  const int f = face == FontFace::Bold ? 1 : 0;
  if (!fonts->loaded[f]) return 0;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&fonts->info[f], &ascent, &descent, &gap);
  // Descent is normally negative, so subtracting it adds: ascent 1900, descent -500 and gap 0 make
  // 2400 units, or 37.5 pixels at size 32 on a 2048-unit em.
  return static_cast<float>(ascent - descent + gap) * fonts->Scale(face, px);
}

}  // namespace engine
