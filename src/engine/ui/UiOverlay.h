#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The immediate-mode overlay: what OverlayGui components ask to draw this frame. Rectangles
// are screen pixels with the origin at the top-left, as immediate-mode layouts count them.
class UiOverlay {
 public:
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  struct LabelCall {
    Rect rect;
    size_t begin = 0, end = 0;  // into the frame's text buffer
  };
  static constexpr float kDefaultFontPixels = 28;

  // A plain label in the default style: warm white, top-left in its rectangle.
  void Label(Rect rect, std::string_view text);

  void Clear() {
    calls.clear();
    chars.clear();
  }
  const std::vector<LabelCall>& Labels() const { return calls; }
  std::string_view TextOf(const LabelCall& call) const {
    return std::string_view(chars).substr(call.begin, call.end - call.begin);
  }

 private:
  std::vector<LabelCall> calls;
  std::string chars;
};

}  // namespace engine
