#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlBackend.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "hosts/headless/OffscreenContext.h"

// The GL renderer drawing into a framebuffer of its own through surfaceless EGL, as the headless
// host draws with no display: a context, a target of the size asked and a renderer bound to it.
struct OffscreenGl {
  hosts::OffscreenContext context;
  std::unique_ptr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::Renderer> renderer;
  std::vector<uint8_t> pixels;  // what Read took, RGBA rows from the top
  std::string error;

  // False with the reason in error. samples 0 draws straight into the buffer that is read.
  bool Start(int width, int height, int samples = 0) {
    if (!context.Create(error)) return false;
    target = std::make_unique<engine::OffscreenTarget>();
    auto backend = std::make_unique<engine::GlBackend>();
    if (!target->Create(width, height, samples, error) || !backend->Init(error)) return false;
    renderer = std::make_unique<engine::Renderer>(std::move(backend));
    target->Bind();
    return true;
  }
  // the GL objects go while their context is still current
  ~OffscreenGl() {
    renderer.reset();
    target.reset();
  }
  void Read() { target->Read(pixels); }
  // pixel (x, y) from the top-left of what Read took
  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(target->width()) + static_cast<size_t>(x)) * 4];
  }
};
