#pragma once
#include <string>

#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text label: DejaVu Sans or Sans Bold at a size in reference units, aligned in its
// rectangle, wrapped at word breaks when asked. Glyphs are rasterised at the size they take
// on screen, so text stays crisp at every screen scale.
class Text : public Graphic {
 public:
  enum class Align { Start, Middle, End };  // left/bottom, centre, right/top

  std::string text;
  float fontSize = 48;
  FontFace face = FontFace::Regular;
  Align horizontal = Align::Middle;
  Align vertical = Align::Middle;
  bool wrap = false;
  float lineSpacing = 1;
  // A soft dark copy under the text, so it reads over the bright 3D scene.
  bool shadow = false;
  Vec4 shadowColor{0, 0, 0, 0.55f};

  void Paint(UiPainter& painter, const RectTransform& rect, const Vec4& tint) override;
};

}  // namespace engine
