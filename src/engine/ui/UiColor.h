#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A colour as straight (not premultiplied) sRGB red, green, blue and alpha, each 0..1.
inline Vec4 Rgb(uint32_t hex, float alpha = 1.0f) {
  return Vec4(static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
              static_cast<float>(hex & 0xff) / 255.0f, alpha);
}

}  // namespace engine
