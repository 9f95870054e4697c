#include "hosts/desktop/DesktopWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace hosts {

DesktopWindow::~DesktopWindow() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(const char* title, int samples, std::string& error) {
  // On X11 a GLES context comes through EGL, as on the phone; $SDL_VIDEO_X11_FORCE_EGL=0 still
  // overrides this for a desktop whose GLX does ES and whose EGL does not.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // touches arrive once, as touches; the mouse stays a mouse
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  videoStarted = true;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  // smooth edges as in the headless pictures; a driver without multisampling gets a plain
  // context instead of no game at all
  if (!Create(title, samples, error)) {
    if (samples == 0) return false;
    const std::string multisampled = error;
    if (!Create(title, 0, error)) {
      error = multisampled + "; without multisampling: " + error;
      return false;
    }
  }
  hasVsync = SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

bool DesktopWindow::Create(const char* title, int samples, std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
    // the window's pixel format was chosen for the failed request: the next try needs its own
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  return true;
}

std::string DesktopWindow::Describe() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  return text(GL_VERSION) + " on " + text(GL_RENDERER) + (hasVsync ? ", vsync" : ", no vsync") +
         (samples > 1 ? ", " + std::to_string(samples) + "x multisampling" : ", no multisampling");
}

int DesktopWindow::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 30 && mode.refresh_rate <= 360)
    return mode.refresh_rate;
  return 60;
}

void DesktopWindow::Size(int& width, int& height) const { SDL_GetWindowSize(window, &width, &height); }

void DesktopWindow::PixelSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window, &width, &height); }

void DesktopWindow::BeginFrame() {
  int w = 0, h = 0;
  PixelSize(w, h);
  glViewport(0, 0, w, h);
  glClearColor(0.055f, 0.047f, 0.071f, 1.0f);  // cold stone in torchless dark
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool DesktopWindow::SaveScreenshot(const std::string& path, std::string& error) const {
  int w = 0, h = 0;
  PixelSize(w, h);
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
    error = "cannot read the frame back (GL error " + std::to_string(glError) + ")";
    return false;
  }
  // what is on screen is opaque, whatever the framebuffer keeps in alpha
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // GL's rows run bottom to top, a PNG's top to bottom; a negative stride flips them
  const unsigned char* top = pixels.data() + row * static_cast<size_t>(h - 1);
  // the PNG is made in memory and written with every step checked: stbi_write_png reports
  // only whether the file opened, so a full disk would pass for a screenshot
  std::vector<unsigned char> png;
  const auto append = [](void* to, void* data, int size) {
    auto* bytes = static_cast<unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(to)->insert(static_cast<std::vector<unsigned char>*>(to)->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, top, -static_cast<int>(row))) {
    error = "cannot make the PNG for " + path;
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const int writeErrno = errno;
  if (std::fclose(file) != 0 || !written) {
    error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(window); }

}  // namespace hosts
