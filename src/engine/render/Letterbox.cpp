/*
 * Fits a picture of one aspect into a screen of another and draws it there. Fit works out the
 * rectangle; Draw renders into an offscreen picture of that size and copies it over a blackened
 * screen, or draws straight to the screen when the rectangle covers it.
 */
#include "engine/render/Letterbox.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

Letterbox::Rect Letterbox::Fit(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight) {
  Rect r{0, 0, std::max(screenWidth, 1), std::max(screenHeight, 1)};
  if (pictureWidth <= 0 || pictureHeight <= 0) return r;
  // the side that runs out first sets the size
  const double scale = std::min(static_cast<double>(r.width) / pictureWidth, static_cast<double>(r.height) / pictureHeight);
  // A 1920x1080 picture on a 1080x1920 screen has scale 0.5625, giving 1080 by 607.5, rounded to
  // 608, and the rectangle {0, 656, 1080, 608}. The clamp keeps a very thin picture at least one
  // pixel wide.
  const int w = std::clamp(static_cast<int>(std::lround(pictureWidth * scale)), 1, r.width);
  const int h = std::clamp(static_cast<int>(std::lround(pictureHeight * scale)), 1, r.height);
  // a pixel or two either way is the same picture, drawn straight onto the screen
  if (r.width - w <= 2 && r.height - h <= 2) return r;
  return Rect{(r.width - w) / 2, (r.height - h) / 2, w, h};
}

void Letterbox::Draw(Renderer& renderer, World& world, const UiDrawList& ui, Rect rect, int screenWidth,
                     int screenHeight, int samples) {
  GLint screen = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
  const bool whole = rect == Rect{0, 0, screenWidth, screenHeight};
  std::string error;
  if (!whole && (picture.width() != rect.width || picture.height() != rect.height || picture.samples() != samples) &&
      !picture.Create(rect.width, rect.height, samples, error)) {
    std::fprintf(stderr, "renderer: %s; the recording is stretched over the screen\n", error.c_str());
  }
  if (whole || picture.width() != rect.width) {
    renderer.DrawWithUi(world, screenWidth, screenHeight, ui);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  glViewport(0, 0, screenWidth, screenHeight);
  // A scissor box left on would limit the clear and leave old pixels in the bars.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  picture.Bind();
  renderer.DrawWithUi(world, rect.width, rect.height, ui);
  picture.BlitTo(static_cast<unsigned>(screen), rect.x, rect.y, rect.width, rect.height);
  glViewport(0, 0, screenWidth, screenHeight);
}

}  // namespace engine
