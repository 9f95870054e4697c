// Real frames of the real scene with its panels over it, drawn offscreen by the headless executable with no display
// and checked by their pixels: the menu, the boss's smash, a run, a coin burst, the turn
// through the first curve and a death.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "camera/ColorBackground.h"
#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

struct Rgb {
  float r, g, b;  // sRGB in [0, 1]
};

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;  // RGBA, rows from the top

  Rgb At(int x, int y) const {
    const unsigned char* p = &bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  // How many pixels of the box (fractions of the frame, y from the top) pass the test.
  template <class F>
  int Count(float x0, float y0, float x1, float y1, F test) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
        if (test(At(x, y))) ++n;
    return n;
  }
};

Picture Load(const std::string& path) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (!data) return p;
  p.bytes.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  stbi_image_free(data);
  return p;
}

std::string ReadBytes(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

float Linear(float c) { return std::pow(c, 2.2f); }

// The fog colours the scene may pick, as the content holds them.
std::vector<Rgb> FogColours() {
  engine::World world(QuietWorld());
  content::BuildGameScene(world);
  std::vector<Rgb> out;
  engine::GameObject* fog = world.FindWithTag("FOG");
  if (!fog) return out;
  const engine::Vec4 now = fog->GetComponent<engine::MeshRenderer>()->material().color;
  out.push_back({now.r, now.g, now.b});
  for (const engine::Vec4& c : fog->GetComponent<ColorBackground>()->cor) out.push_back({c.r, c.g, c.b});
  return out;
}

// A pixel of the fog's colour, darker or lighter (the background deepens towards the top and
// the vignette closes the corners), but of its hue.
bool FogLike(const Rgb& p, const Rgb& fog) {
  const float pr = Linear(p.r), pg = Linear(p.g), pb = Linear(p.b);
  const float fr = Linear(fog.r), fg = Linear(fog.g), fb = Linear(fog.b);
  const float k = (pr * fr + pg * fg + pb * fb) / (fr * fr + fg * fg + fb * fb);
  if (k < 0.25f || k > 1.15f) return false;
  const float dr = pr - k * fr, dg = pg - k * fg, db = pb - k * fb;
  return std::sqrt(dr * dr + dg * dg + db * db) < 0.2f * k * std::sqrt(fr * fr + fg * fg + fb * fb) + 0.003f;
}

bool Warm(const Rgb& p) { return p.r > 0.7f && p.r > p.g + 0.15f && p.g > p.b + 0.1f; }          // torchlight
bool PlumeRed(const Rgb& p) { return p.r > 0.3f && p.r > 2.2f * p.g && p.r > 2.2f * p.b; }        // the knight's crest
bool HotRed(const Rgb& p) { return p.r > 0.75f && p.g < 0.5f && p.b < 0.45f; }                    // the boss's eyes
bool Gold(const Rgb& p) { return p.r > 0.85f && p.g > 0.65f && p.b < 0.75f * p.g; }              // coins and sparkles

class RenderedFrames : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<TempFolder>("frames");
    const std::string shots = (folder->path() / "shots").string();
    // seed 1: the menu, the opening, a run with a coin taken, the turn through the first curve
    const std::string run =
        "{\"at\":3.5,\"dump\":\"menu\"}\n"
        "{\"at\":4.0,\"press\":\"btnPlay\"}\n"
        "{\"at\":4.5,\"press\":\"btnTutor\"}\n"
        "{\"at\":5.0,\"press\":\"btnPlay\"}\n"
        "{\"at\":8.0,\"dump\":\"smash\"}\n"
        "{\"at\":11.0,\"dump\":\"run_a\"}\n"
        "{\"at\":11.5,\"dump\":\"run_b\"}\n"
        "{\"at\":13.0,\"call\":\"Pickup.PlaceAhead\",\"args\":[\"Coin\",1.0]}\n"
        "{\"at\":13.2,\"dump\":\"coins\"}\n"
        "{\"at\":15.2,\"swipe\":\"right\"}\n"
        // the view swings round over a quarter second; by now it is behind the runner again
        "{\"at\":15.7,\"dump\":\"curve\"}\n";
    runs.push_back(RunHeadless("--seed 1 --render 270x480 --shots " + shots, run));
    // seed 7: left alone, the runner meets a trap on the fourth straight
    runs.push_back(RunHeadless("--seed 7 --render 270x480 --shots " + shots,
                               "{\"at\":4.0,\"press\":\"btnPlay\"}\n"
                               "{\"at\":4.5,\"press\":\"btnTutor\"}\n"
                               "{\"at\":5.0,\"press\":\"btnPlay\"}\n"
                               "{\"at\":12.12,\"dump\":\"death\"}\n"));
    for (const char* name : {"menu", "smash", "run_a", "run_b", "coins", "curve", "death"})
      pictures[name] = Load(shots + "/" + name + ".png");
  }
  static void TearDownTestSuite() {
    pictures.clear();
    runs.clear();
    folder.reset();
  }

  static const Picture& Shot(const std::string& name) { return pictures[name]; }

  static std::unique_ptr<TempFolder> folder;
  static std::vector<HeadlessRun> runs;
  static std::map<std::string, Picture> pictures;
};

std::unique_ptr<TempFolder> RenderedFrames::folder;
std::vector<HeadlessRun> RenderedFrames::runs;
std::map<std::string, Picture> RenderedFrames::pictures;

TEST_F(RenderedFrames, EveryMomentIsDrawnAndNoneIsOneFlatColour) {
  for (const HeadlessRun& r : runs) ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const auto& [name, p] : pictures) {
    SCOPED_TRACE(name);
    ASSERT_EQ(p.width, 270);
    ASSERT_EQ(p.height, 480);
    double sum = 0, sum2 = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const Rgb c = p.At(x, y);
        const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        sum += l;
        sum2 += l * l;
      }
    const double n = static_cast<double>(p.width) * p.height, mean = sum / n;
    EXPECT_GT(std::sqrt(sum2 / n - mean * mean), 0.04);
  }
}

TEST_F(RenderedFrames, TheRunnerStandsInTheLowerCentreInItsColours) {
  for (const char* name : {"run_a", "run_b", "coins", "curve"}) {
    SCOPED_TRACE(name);
    const Picture& p = Shot(name);
    ASSERT_GT(p.width, 0);
    // the knight's red crest: below the middle and near the centre line, and nowhere else
    const int inside = p.Count(0.3f, 0.4f, 0.7f, 0.8f, PlumeRed);
    const int everywhere = p.Count(0, 0, 1, 1, PlumeRed);
    EXPECT_GE(inside, 15);
    EXPECT_GE(inside, everywhere * 8 / 10);
  }
}

TEST_F(RenderedFrames, TheFarTopIsMostlyTheFogsColour) {
  const std::vector<Rgb> fogs = FogColours();
  ASSERT_FALSE(fogs.empty());
  for (const char* name : {"run_a", "run_b", "coins", "curve"}) {
    SCOPED_TRACE(name);
    const Picture& p = Shot(name);
    int best = 0;
    // a band under the HUD's counters
    for (const Rgb& fog : fogs)
      best = std::max(best, p.Count(0, 0.08f, 1, 0.18f, [&](const Rgb& c) { return FogLike(c, fog); }));
    EXPECT_GE(best, static_cast<int>(0.75 * p.width * p.height * 0.1));
  }
}

// ... and yet the haze holds a place: the vault's pillars, ribs and chains stand in it, so the
// band under the HUD has edges where open fog alone has none (its shading is smooth).
TEST_F(RenderedFrames, TheFarTopShowsTheVaultInTheHaze) {
  for (const char* name : {"run_a", "run_b", "coins", "curve"}) {
    SCOPED_TRACE(name);
    const Picture& p = Shot(name);
    const auto light = [&](int x, int y) {
      const Rgb c = p.At(x, y);
      return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
    };
    int edges = 0, all = 0;
    for (int y = static_cast<int>(0.17f * p.height); y < static_cast<int>(0.32f * p.height); ++y)
      for (int x = 0; x + 1 < p.width; ++x, ++all) {
        const float here = light(x, y);
        const float step = std::max(std::fabs(light(x + 1, y) - here), std::fabs(light(x, y + 1) - here));
        if (step > 0.15f * (here + 0.005f)) ++edges;
      }
    EXPECT_GE(edges, all / 100);
  }
}

TEST_F(RenderedFrames, TorchesMakeWarmPixels) {
  for (const char* name : {"menu", "run_a"}) {
    SCOPED_TRACE(name);
    EXPECT_GE(Shot(name).Count(0, 0, 1, 1, Warm), 20);
  }
}

TEST_F(RenderedFrames, TheBossSmashesWithBurningEyesAndACoinBurstsInGold) {
  EXPECT_GE(Shot("smash").Count(0, 0, 1, 0.6f, HotRed), 10);
  const Picture& coins = Shot("coins");
  EXPECT_GE(coins.Count(0.25f, 0.3f, 0.75f, 0.8f, Gold), 40);
}

TEST_F(RenderedFrames, TheFrameChangesBetweenTwoMomentsOfARun) {
  const Picture& a = Shot("run_a");
  const Picture& b = Shot("run_b");
  ASSERT_EQ(a.bytes.size(), b.bytes.size());
  double diff = 0;
  for (size_t i = 0; i < a.bytes.size(); ++i) diff += std::abs(a.bytes[i] - b.bytes[i]) / 255.0;
  EXPECT_GT(diff / static_cast<double>(a.bytes.size()), 0.02);
}

// The menu at the window's size and at the phone's reference size: the same picture, sharper.
TEST(RenderedFrameSizes, HalfSizeMatchesTheFullSizeDownsampledAndRepeatsExactly) {
  const TempFolder folder("sizes");
  const std::string script = "{\"at\":3.5,\"dump\":\"menu\"}\n";
  for (const char* size : {"540x960", "1080x1920"}) {
    const HeadlessRun r = RunHeadless(std::string("--seconds 3.5 --render ") + size + " --shots " + (folder / size).string(), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  const HeadlessRun again =
      RunHeadless("--seconds 3.5 --render 540x960 --shots " + (folder / "again").string(), script);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::string half = (folder / "540x960" / "menu.png").string();
  EXPECT_EQ(ReadBytes(half), ReadBytes((folder / "again" / "menu.png").string()));  // same seed, same script

  const Picture small = Load(half), big = Load((folder / "1080x1920" / "menu.png").string());
  ASSERT_EQ(small.width, 540);
  ASSERT_EQ(big.width, 1080);
  double total = 0;
  int far = 0;
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      const Rgb s = small.At(x, y);
      Rgb d{0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const Rgb c = big.At(2 * x + k % 2, 2 * y + k / 2);
        d.r += c.r / 4, d.g += c.g / 4, d.b += c.b / 4;
      }
      const float e = (std::abs(s.r - d.r) + std::abs(s.g - d.g) + std::abs(s.b - d.b)) / 3;
      total += e;
      if (e > 0.12f) ++far;
    }
  const double pixels = static_cast<double>(small.width) * small.height;
  EXPECT_LT(total / pixels, 0.02);
  EXPECT_LT(far / pixels, 0.02);
}

TEST(RenderedFrameLabels, ALabelThatIsNoPlainFileNameIsRefusedWithItsLine) {
  const TempFolder folder("labels");
  const HeadlessRun r = RunHeadless("--render 54x96 --shots " + (folder / "shots").string(),
                                    "{\"at\":0.1,\"dump\":\"fine\"}\n{\"at\":0.2,\"dump\":\"../outside\"}\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("script line 2"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "outside.png"));
}

}  // namespace
