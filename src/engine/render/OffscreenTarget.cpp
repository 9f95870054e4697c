/*
 * Keeps a GL framebuffer to draw into and copies its picture out, to another framebuffer or to
 * memory. With samples, drawing goes to a multisampled framebuffer and Resolve copies its colour
 * into the plain one that BlitTo and Read take from; without, both names hold one framebuffer and
 * Resolve does nothing. Create comes before the rest, then Bind before drawing. BlitTo leaves its
 * destination bound, Read the drawing framebuffer.
 */
#include "engine/render/OffscreenTarget.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace engine {

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Release() {
  const unsigned buffers[] = {colour, depth, resolved};
  for (unsigned b : buffers)
    if (b) glDeleteRenderbuffers(1, &b);
  // Without multisampling both names hold one framebuffer, which the next line deletes.
  if (readFbo && readFbo != drawFbo) glDeleteFramebuffers(1, &readFbo);
  if (drawFbo) glDeleteFramebuffers(1, &drawFbo);
  // Zeroed names let Release run again harmlessly, as the destructor does after a failed Create.
  colour = depth = resolved = drawFbo = readFbo = 0;
}

bool OffscreenTarget::Create(int width, int height, int samples, std::string& error) {
  Release();
  w = width;
  h = height;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for 8 where the driver allows 4 gives 4; samples() reports the count used.
  sampleCount = samples > maxSamples ? maxSamples : samples;

  glGenRenderbuffers(1, &resolved);
  glBindRenderbuffer(GL_RENDERBUFFER, resolved);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glGenFramebuffers(1, &readFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, readFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);

  if (sampleCount > 0) {
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_RGBA8, w, h);
    glGenFramebuffers(1, &drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  } else {
    drawFbo = readFbo;
  }
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  if (sampleCount > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_DEPTH_COMPONENT24, w, h);
  else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  // The drawing framebuffer is the one bound here on either path. Its depth needs the same sample
  // count as its colour, or it is incomplete.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is incomplete";
    Release();
    w = h = 0;
    return false;
  }
  return true;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo); }

void OffscreenTarget::Resolve() {
  if (drawFbo != readFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo);
    // GLES 3 resolves samples only between equal rectangles of matching formats, so any stretching
    // waits for BlitTo's second blit.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
}

void OffscreenTarget::BlitTo(unsigned framebuffer, int x, int y, int width, int height) {
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, w, h, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void OffscreenTarget::Read(std::vector<uint8_t>& rgba) {
  Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, readFbo);
  const size_t row = static_cast<size_t>(w) * 4;
  rows.resize(row * static_cast<size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows run from the bottom; a picture's from the top
  rgba.resize(rows.size());
  // With h = 3, picture row 0 comes from GL row 2.
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + row * static_cast<size_t>(y), rows.data() + row * static_cast<size_t>(h - 1 - y), row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
}

}  // namespace engine
