#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A framebuffer of its own to draw into when there is no window: colour and depth, with
// multisampling resolved into a plain colour buffer for reading back. Needs a current context.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // samples 0 draws straight into the plain buffer. False with the reason. Made again, it
  // gives up the buffers it had.
  bool Create(int width, int height, int samples, std::string& error);
  void Bind() const;
  // Resolves what was drawn and stretches it over another framebuffer's (0, 0, width, height),
  // smoothly; that framebuffer must not be multisampled.
  void BlitTo(unsigned framebuffer, int width, int height) { BlitTo(framebuffer, 0, 0, width, height); }
  // The same into the framebuffer's rectangle from (x, y), its bottom left.
  void BlitTo(unsigned framebuffer, int x, int y, int width, int height);
  // Resolves what was drawn and reads it as RGBA rows from the top, fully opaque.
  void Read(std::vector<uint8_t>& rgba);

  int width() const { return w; }
  int height() const { return h; }
  int samples() const { return sampleCount; }

 private:
  void Release();
  void Resolve();

  int w = 0, h = 0, sampleCount = 0;
  unsigned drawFbo = 0, readFbo = 0, colour = 0, depth = 0, resolved = 0;
  std::vector<uint8_t> rows;
};

}  // namespace engine
