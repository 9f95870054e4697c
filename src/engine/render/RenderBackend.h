#pragma once
#include <cmath>

#include "engine/render/RenderStats.h"

namespace engine {

struct RenderFrame;
struct UiDrawList;

// Draws gathered frames. The GL one draws into whatever framebuffer is bound (the window's,
// or an offscreen one); the null one draws nothing and only counts.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The UI over the 3D frame just drawn.
  virtual void DrawUi(const UiDrawList& list) = 0;
  // No scene this frame (the UI hides all of it): the UI alone, over a target of this size.
  virtual void SkipScene(int /*width*/, int /*height*/) { lastStats = {}; }
  const RenderStats& stats() const { return lastStats; }

  // The share of the target's width and height the 3D scene is drawn at (from kMinRenderScale
  // to 1), stretched over the target; the UI is drawn at the target's full size over it, so text
  // stays sharp. It may change every frame.
  // (an eighth: a phone's 2.6 device pixels per CSS pixel drawn at half a pixel per CSS pixel)
  static constexpr float kMinRenderScale = 0.125f;
  // A window's scale when nothing fixes it: the scene at most as many pixels as a 540x960
  // frame, which software GL on two cores draws within a 60 Hz frame; a larger target is drawn
  // below full scale (1080x1920 at a half), a smaller one at full scale.
  static constexpr float kDefaultScenePixels = 540.0f * 960.0f;
  static float DefaultScale(int width, int height);
  void SetRenderScale(float scale) { renderScale = scale < kMinRenderScale ? kMinRenderScale : scale > 1 ? 1 : scale; }
  float scale() const { return renderScale; }
  // A side of the scene's picture at the scale: at least a pixel, never past the full size.
  static int Scaled(int full, float scale) {
    const int n = static_cast<int>(static_cast<float>(full) * scale + 0.5f);
    return n < 1 ? 1 : n > full ? full : n;
  }

 protected:
  RenderStats lastStats;
  float renderScale = 1;
};

inline float RenderBackend::DefaultScale(int width, int height) {
  const float pixels = static_cast<float>(width) * static_cast<float>(height);
  return pixels <= kDefaultScenePixels ? 1.0f : std::sqrt(kDefaultScenePixels / pixels);
}

}  // namespace engine
