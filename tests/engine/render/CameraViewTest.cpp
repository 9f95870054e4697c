// The camera's view and projection in the world's axes (x right, y up, z forward): where world
// points land on the screen, and which spheres the frustum keeps.
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"

namespace {

using engine::CameraView;
using engine::Vec3;

struct Landing {
  const char* what;
  Vec3 point;
  bool seen;
  int column;  // -1 left of centre, 0 at it, 1 right
  int row;     // -1 below, 0 at it, 1 above
};

TEST(CameraView, WorldPointsLandWhereTheCameraFaces) {
  // a camera at the origin turned a quarter right: it looks along +x, with +z on its left
  const CameraView view = CameraView::Make({0, 0, 0}, engine::Euler(0, 90, 0), 60, 9.0f / 16.0f, 0.1f, 100);
  const Landing cases[] = {
      {"ahead", {10, 0, 0}, true, 0, 0},
      {"ahead and right", {10, 0, -2}, true, 1, 0},
      {"ahead and left", {10, 0, 2}, true, -1, 0},
      {"ahead and up", {10, 3, 0}, true, 0, 1},
      {"ahead and down", {10, -3, 0}, true, 0, -1},
      {"behind", {-10, 0, 0}, false, 0, 0},
  };
  for (const Landing& c : cases) {
    SCOPED_TRACE(c.what);
    Vec3 s;
    const bool seen = view.WorldToScreen(c.point, 540, 960, s);
    ASSERT_EQ(seen, c.seen);
    if (!seen) continue;
    EXPECT_GT(s.z, 0);
    EXPECT_LT(s.z, 1);
    auto side = [](float v, float centre) { return v < centre - 1 ? -1 : (v > centre + 1 ? 1 : 0); };
    EXPECT_EQ(side(s.x, 270), c.column);
    EXPECT_EQ(side(s.y, 480), c.row);
  }
}

TEST(CameraView, TheVerticalFieldOfViewSpansTheScreenAndTheAspectWidensIt) {
  for (float aspect : {9.0f / 16.0f, 16.0f / 9.0f}) {
    const CameraView view = CameraView::Make({0, 0, 0}, engine::Identity(), 60, aspect, 0.1f, 100);
    const float half = std::tan(glm::radians(30.0f)) * 10;
    Vec3 top, right;
    ASSERT_TRUE(view.WorldToScreen({0, half, 10}, 1000, 1000, top));
    ASSERT_TRUE(view.WorldToScreen({half * aspect, 0, 10}, 1000, 1000, right));
    EXPECT_NEAR(top.y, 1000, 0.5f);    // the top edge of the screen
    EXPECT_NEAR(right.x, 1000, 0.5f);  // the right edge, wider on a wide screen
  }
}

TEST(CameraView, TheFrustumKeepsWhatItCanSee) {
  const CameraView view = CameraView::Make({0, 2, -5}, engine::Identity(), 60, 0.5625f, 0.1f, 50);
  EXPECT_TRUE(view.SphereVisible({0, 2, 5}, 0.5f));
  EXPECT_TRUE(view.SphereVisible({0, 2, -5.5f}, 1.0f));   // around the eye
  EXPECT_FALSE(view.SphereVisible({0, 2, -8}, 1.0f));     // behind
  EXPECT_FALSE(view.SphereVisible({30, 2, 5}, 1.0f));     // far to the side
  EXPECT_FALSE(view.SphereVisible({0, 2, 60}, 1.0f));     // past the far plane
  EXPECT_TRUE(view.SphereVisible({6, 2, 5}, 3.0f));       // only its edge is in view
}

}  // namespace
