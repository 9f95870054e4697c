#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::WrapMode;

TEST(AnimationCurve, PassesThroughItsKeysAndFollowsTheirTangents) {
  // a hop: up from 0 to 1 at the middle and back, flat at the top
  AnimationCurve hop({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
  EXPECT_FLOAT_EQ(hop.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(hop.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(hop.Evaluate(1), 0);
  EXPECT_NEAR(hop.Evaluate(0.25f), hop.Evaluate(0.75f), 1e-6);  // symmetric keys, symmetric curve
  // the slope at the start is the key's out tangent
  EXPECT_NEAR((hop.Evaluate(1e-3f) - hop.Evaluate(0)) / 1e-3f, 4, 0.02);
  // two keys at 0 with steep tangents rise between them: the tangents shape the piece
  AnimationCurve steep({{0, 0, 0, 8}, {1, 0, -8, 0}});
  EXPECT_FLOAT_EQ(steep.Evaluate(0.5f), 2.0f);
}

TEST(AnimationCurve, LinearKeysGiveAStraightLine) {
  const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 5);
}

TEST(AnimationCurve, WrapsPastItsEndsAsItsModesSay) {
  struct Case {
    WrapMode mode;
    float time;
    float expected;
  };
  // a ramp from 0 at time 1 to 2 at time 3
  const Case cases[] = {
      {WrapMode::Clamp, 5.0f, 2.0f},    {WrapMode::Clamp, -4.0f, 0.0f},   {WrapMode::Loop, 3.5f, 0.5f},
      {WrapMode::Loop, 6.0f, 1.0f},     {WrapMode::Loop, 0.5f, 1.5f},     {WrapMode::PingPong, 3.5f, 1.5f},
      {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    AnimationCurve ramp = AnimationCurve::Linear(1, 0, 3, 2);
    ramp.preWrapMode = ramp.postWrapMode = c.mode;
    EXPECT_NEAR(ramp.Evaluate(c.time), c.expected, 1e-5) << "mode " << static_cast<int>(c.mode) << " at " << c.time;
  }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstant) {
  AnimationCurve none;
  EXPECT_EQ(none.Evaluate(0.3f), 0);
  AnimationCurve one;
  one.AddKey({0.5f, 7, 1, 1});
  EXPECT_EQ(one.Evaluate(-3), 7);
  EXPECT_EQ(one.Evaluate(9), 7);
  // keys added out of order still evaluate in time order
  one.AddKey({0.0f, 1, 0, 0});
  EXPECT_FLOAT_EQ(one.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(one.Evaluate(0.5f), 7);
}
