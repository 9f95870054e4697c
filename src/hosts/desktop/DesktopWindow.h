#pragma once
#include <SDL_video.h>

#include <string>

namespace hosts {

// The game's window and its OpenGL ES 3.0 context, made current on this thread. The renderer
// draws into it between BeginFrame and Present.
class DesktopWindow {
 public:
  static constexpr int kDefaultWidth = 540;  // a phone held upright
  static constexpr int kDefaultHeight = 960;
  static constexpr int kSamples = 4;  // as the headless pictures

  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Starts SDL's video and opens the window with that many samples a pixel, or none when the
  // driver has not those; false with SDL's message when it cannot.
  bool Open(const char* title, int samples, std::string& error);

  // The window in event coordinates and the drawable in pixels.
  void Size(int& width, int& height) const;
  void PixelSize(int& width, int& height) const;
  bool vsync() const { return hasVsync; }
  // Frames a second of the display the window is on; 60 when the display does not say.
  int refreshRate() const;
  // The GL version and renderer, for the log: what a bug report needs to know first.
  std::string Describe() const;

  // Fits the viewport to the drawable and clears it to the dungeon's dark.
  void BeginFrame();
  // Writes what was drawn this frame as a PNG; call before Present.
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  void Present();

 private:
  // The window and a current context with that many samples a pixel (0: none).
  bool Create(const char* title, int samples, std::string& error);

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool hasVsync = false;
  bool videoStarted = false;
};

}  // namespace hosts
