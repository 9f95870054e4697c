// Every avatar against the floor it runs on, drawn as the game draws a run: its luminance
// against the track's pixels in a ring around it is at least 2 : 1, in each of the vault's
// looks. The masks the headless host writes say which pixels are the runner and which the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "camera/SceneMood.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MaskPass.h"
#include "engine/render/OffscreenTarget.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "hosts/headless/MaskKinds.h"
#include "runner/Character.h"
#include "support/OffscreenGl.h"
#include "support/TestWorld.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;
constexpr int kRing = 8;  // pixels round the runner, at this size

// the scene drawn as a run shows it, and the masks of what each pixel is beside it
struct Gl {
  OffscreenGl scene;
  std::unique_ptr<engine::OffscreenTarget> maskTarget;
  std::unique_ptr<engine::MaskPass> masks;
  std::string& error = scene.error;
  bool Start() {
    if (!scene.Start(kWidth, kHeight, 4)) return false;
    maskTarget = std::make_unique<engine::OffscreenTarget>();
    masks = std::make_unique<engine::MaskPass>();
    return maskTarget->Create(kWidth, kHeight, 0, error) && masks->Init(error);
  }
  std::vector<uint8_t> Draw(engine::World& world) {
    scene.target->Bind();
    scene.renderer->Draw(world, kWidth, kHeight);
    scene.Read();
    return scene.pixels;
  }
  std::vector<uint8_t> Mask(engine::World& world) {
    std::vector<uint8_t> pixels;
    maskTarget->Bind();
    masks->Draw(world, kWidth, kHeight, hosts::MaskKindOf);
    maskTarget->Read(pixels);
    return pixels;
  }
};

float Luminance(const uint8_t* p) {
  const auto linear = [](uint8_t v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(p[0]) + 0.7152f * linear(p[1]) + 0.0722f * linear(p[2]);
}

struct Contrast {
  float ratio = 0, runner = 0, ring = 0;
  int runnerPixels = 0;
};

bool Is(const std::vector<uint8_t>& mask, int i, int r, int g, int b) {
  const uint8_t* p = &mask[static_cast<size_t>(i) * 4];
  return std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40;
}

Contrast Measure(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& mask) {
  // distance to the nearest runner pixel, in steps of one pixel across or along
  std::vector<int> near(kWidth * kHeight, 1 << 20);
  for (int i = 0; i < kWidth * kHeight; ++i)
    if (Is(mask, i, 255, 0, 0)) near[static_cast<size_t>(i)] = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < kWidth * kHeight; ++k) {
      const int i = pass == 0 ? k : kWidth * kHeight - 1 - k;
      const int x = i % kWidth, step = pass == 0 ? -1 : 1;
      int& here = near[static_cast<size_t>(i)];
      if (x + step >= 0 && x + step < kWidth) here = std::min(here, near[static_cast<size_t>(i + step)] + 1);
      const int j = i + step * kWidth;
      if (j >= 0 && j < kWidth * kHeight) here = std::min(here, near[static_cast<size_t>(j)] + 1);
    }
  Contrast out;
  double runnerSum = 0, ringSum = 0;
  int ringPixels = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const int d = near[static_cast<size_t>(i)];
    const float light = Luminance(&picture[static_cast<size_t>(i) * 4]);
    if (d == 0) runnerSum += light, ++out.runnerPixels;
    else if (d > 1 && d <= kRing && Is(mask, i, 0, 0, 255)) ringSum += light, ++ringPixels;
  }
  if (out.runnerPixels == 0 || ringPixels == 0) return out;
  out.runner = static_cast<float>(runnerSum / out.runnerPixels);
  out.ring = static_cast<float>(ringSum / ringPixels);
  out.ratio = (std::max(out.runner, out.ring) + 0.05f) / (std::min(out.runner, out.ring) + 0.05f);
  return out;
}

class AvatarContrast : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(AvatarContrast, TheRunnerReadsAgainstTheFloorInEveryLookOfTheVault) {
  const int avatar = GetParam();
  Gl gl;
  ASSERT_TRUE(gl.Start()) << gl.error;
  for (int look = 0; look < 5; ++look) {
    SCOPED_TRACE("look " + std::to_string(look + 1));
    engine::World world(QuietWorld());
    world.input().screenWidth = kWidth;
    world.input().screenHeight = kHeight;
    world.settings().SetInt("avatar", 511);  // all nine owned
    world.settings().SetInt("currentAvatar", avatar);
    world.settings().SetInt("tutor", 1);     // the tutorial already seen
    content::BuildGameScene(world);
    // the opening stretch is laid in the look under test: the list turned to start there
    auto& looks = SceneMood::Instance().looks;
    std::rotate(looks.begin(), looks.begin() + look, looks.end());
    const auto frames = [&](double seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Frame(1.0 / 60);
    };
    frames(3);
    GameManager::Instance().OnPlayerGame();
    // the opening, then a few seconds on the first straight, at the times of a moment between
    // torches and at one under one
    for (double until : {10.5, 11.4}) {
      frames(until - world.clock().time());
      const Character* runner = world.FindObjectOfType<Character>();
      ASSERT_TRUE(runner && runner->IsAlive() && runner->speedMove > 5);
      const Contrast c = Measure(gl.Draw(world), gl.Mask(world));
      EXPECT_GT(c.runnerPixels, kWidth * kHeight / 200) << until;
      EXPECT_GE(c.ratio, 2.0f) << "at " << until << ": runner " << c.runner << " floor " << c.ring;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAvatar, AvatarContrast, testing::Range(0, 9));
