#pragma once
#include "engine/render/OffscreenTarget.h"

namespace engine {

class Renderer;
class World;
struct UiDrawList;

// A world drawn whole at an aspect of its own inside a screen of another: into a framebuffer
// of its size, then onto the screen's rectangle, with black around it (a recording of a
// landscape window watched on a phone, or the other way round).
class Letterbox {
 public:
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;  // from the screen's bottom left, in pixels
    bool operator==(const Rect&) const = default;
  };
  // The largest rectangle of the picture's aspect that the screen holds, centred.
  static Rect Fit(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);

  // Draws the world and its UI into `rect` of the framebuffer bound now, which is
  // screenWidth x screenHeight and not multisampled; leaves that framebuffer bound with its
  // whole viewport. `samples` are the picture's own (0 where the renderer's scene has them).
  void Draw(Renderer& renderer, World& world, const UiDrawList& ui, Rect rect, int screenWidth, int screenHeight,
            int samples = 0);

 private:
  OffscreenTarget picture;
};

}  // namespace engine
