#include <gtest/gtest.h>

#include <set>

#include "camera/ColorBackground.h"
#include "camera/FogFollowCamera.h"
#include "camera/LightIntensityFade.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using engine::World;

TEST(SceneFog, HangsBelowTheCameraAndFollowsItSideways) {
  World world(QuietWorld());
  GameObject& camera = world.CreateObject("Main Camera");
  GameObject& fogLayer = world.CreateObject("Fog");
  auto& fog = fogLayer.AddComponent<FogFollowCamera>();
  fog.cam = &camera;
  fog.Offset = {1, 4, -2};
  camera.transform().SetPosition({10, 20, 30});
  world.Frame(0.02);
  EXPECT_EQ(fogLayer.transform().position(), Vec3(11, 16, 28));
  camera.transform().SetPosition({-5, 0, 100});
  world.Frame(0.02);
  EXPECT_EQ(fogLayer.transform().position(), Vec3(-4, -4, 98));
}

TEST(SceneFog, TakesEveryColourOfItsListAndOnlyThose) {
  World world(QuietWorld(3));
  GameObject& fogLayer = world.CreateObject("Fog");
  auto& renderer = fogLayer.AddComponent<engine::MeshRenderer>();
  auto& tint = fogLayer.AddComponent<ColorBackground>();
  tint.fog = &renderer;
  tint.cor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
  std::set<std::tuple<float, float, float, float>> seen;
  for (int i = 0; i < 200; ++i) {
    tint.FogColor();
    const Vec4 c = renderer.material().color;
    seen.insert({c.r, c.g, c.b, c.a});
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen.count({0, 0, 1, 0.5f}));  // the last entry is drawn too

  tint.cor.clear();
  renderer.material().color = {0.2f, 0.2f, 0.2f, 1};
  tint.FogColor();  // an empty list leaves the colour alone
  EXPECT_EQ(renderer.material().color, Vec4(0.2f, 0.2f, 0.2f, 1));
}

namespace {

struct Flash {
  World world{QuietWorld()};
  GameObject& object = world.CreateObject("Flash");
  engine::Light& light = object.AddComponent<engine::Light>();
  LightIntensityFade* fade = nullptr;
  engine::Ref<GameObject> handle{object};

  // The light starts at 2 and fades to 0; the component is added last, as the designer would.
  Flash(float duration, float delay, bool autodestruct) {
    object.SetActive(false);
    light.intensity = 2;
    fade = &object.AddComponent<LightIntensityFade>();
    fade->duration = duration;
    fade->delay = delay;
    fade->finalIntensity = 0;
    fade->autodestruct = autodestruct;
    object.SetActive(true);
  }
  // a frame of 0.1 s is a quarter of a 0.4 s fade
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1);
  }
};

}  // namespace

TEST(SceneLightFade, EndsOneStepShortOfItsTargetAndKeepsIt) {
  Flash f(0.4f, 0, false);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.light.intensity, 2);  // fraction 0 in the first frame
  f.Frames(3);
  EXPECT_FLOAT_EQ(f.light.intensity, 0.5f);  // fraction 0.75: the last step below 1
  f.Frames(4);
  EXPECT_FLOAT_EQ(f.light.intensity, 0.5f);
  EXPECT_TRUE(f.handle);  // without autodestruct the light stays
  EXPECT_TRUE(f.light.enabled());  // no delay: never switched off
}

TEST(SceneLightFade, ADelayKeepsTheLightOffThenTheFadeRuns) {
  Flash f(0.4f, 0.2f, false);
  EXPECT_FALSE(f.light.enabled());
  f.Frames(1);
  EXPECT_FALSE(f.light.enabled());
  f.Frames(1);  // the delay has run out: on, and nothing else this frame
  EXPECT_TRUE(f.light.enabled());
  EXPECT_FLOAT_EQ(f.light.intensity, 2);
  f.Frames(2);
  EXPECT_FLOAT_EQ(f.light.intensity, 1.5f);
}

TEST(SceneLightFade, AZeroDurationIsOverAtOnceAndDestroysRightAfterTheDelay) {
  struct Case {
    float delay;
    int framesToGo;
  };
  for (const Case c : {Case{0, 1}, Case{0.2f, 3}}) {
    Flash f(0, c.delay, true);
    f.Frames(c.framesToGo - 1);
    EXPECT_TRUE(f.handle) << c.delay;
    EXPECT_FLOAT_EQ(f.light.intensity, 2) << c.delay;  // no fade at all
    f.Frames(1);
    EXPECT_FALSE(f.handle) << c.delay;
  }
}

TEST(SceneLightFade, ShowingAgainFadesFromTheFirstIntensity) {
  Flash f(0.4f, 0, false);
  f.Frames(8);
  ASSERT_FLOAT_EQ(f.light.intensity, 0.5f);
  f.object.SetActive(false);
  f.object.SetActive(true);
  f.Frames(2);
  EXPECT_FLOAT_EQ(f.light.intensity, 1.5f);  // from 2 again, not from 0.5
}
