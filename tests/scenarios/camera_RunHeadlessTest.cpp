// The camera on real bot runs through the headless executable: it never comes within 0.15 m
// of a solid piece, and it keeps the runner in sight through the opening's hand-over, doors,
// curves, obstacles and deaths. Two seeds here; scripts/camera-check runs twenty.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

using Json = nlohmann::json;

namespace {

class CameraOnRuns : public testing::TestWithParam<int> {};

TEST_P(CameraOnRuns, KeepsClearOfEveryPieceAndTheRunnerInSight) {
  const std::vector<Json> snapshots =
      Snapshots("--bot good --seconds 150 --camera-check --seed " + std::to_string(GetParam()), "");
  ASSERT_FALSE(snapshots.empty());
  const Json& check = snapshots.back()["cameraCheck"];
  SCOPED_TRACE(check.dump());
  EXPECT_EQ(check["frames"], 9000);
  EXPECT_GE(check["minClearance"].get<double>(), 0.15);
  EXPECT_GT(check["playingFrames"].get<int>(), 6000);  // most of it is running
  EXPECT_GE(check["wellSeenShare"].get<double>(), 0.99);
  EXPECT_LE(check["longestUnseen"].get<int>(), 1);
}

INSTANTIATE_TEST_SUITE_P(CiSeeds, CameraOnRuns, testing::Values(1, 2));

TEST(CameraSnapshot, MeasuresTheShownViewAgainstTheScene) {
  // the menu looks at the avatar in the open hall; the run's view from behind
  const std::vector<Json> s = Snapshots("--seed 1",
                                        "{\"at\":3.5,\"dump\":\"menu\"}\n"
                                        "{\"at\":4.0,\"press\":\"btnPlay\"}\n{\"at\":4.5,\"press\":\"btnTutor\"}\n"
                                        "{\"at\":5.0,\"press\":\"btnPlay\"}\n{\"at\":12.0,\"dump\":\"run\"}\n");
  ASSERT_GE(s.size(), 2u);
  for (const Json& snap : {s[0], s[1]}) {
    SCOPED_TRACE(snap["label"].get<std::string>());
    const Json& camera = snap["camera"];
    EXPECT_EQ(camera["runnerVisible"], 1.0);
    EXPECT_GT(camera["clearance"].get<double>(), 0.3);
    EXPECT_LT(camera["clearance"].get<double>(), 10.0);  // the floor is always near
    // the runner stands ahead of the shown view
    const Json& p = camera["eye"]["position"];
    const Json& r = snap["runner"]["position"];
    const double dx = r[0].get<double>() - p[0].get<double>(), dz = r[2].get<double>() - p[2].get<double>();
    EXPECT_GT(dx * dx + dz * dz, 1.0);
    EXPECT_GT(p[1].get<double>(), r[1].get<double>() + 0.5);
  }
  EXPECT_EQ(s[1]["camera"]["view"], "follow");
}

TEST(CameraMasks, TheRunnersMaskStandsWhereTheViewPutsItAndEveryPixelNamesAKind) {
  TempFolder shots;
  const HeadlessRun run = RunHeadless("--seed 1 --render 270x480 --masks --shots " + shots.path().string(),
                                      "{\"at\":4.0,\"press\":\"btnPlay\"}\n{\"at\":4.5,\"press\":\"btnTutor\"}\n"
                                      "{\"at\":5.0,\"press\":\"btnPlay\"}\n"
                                      "{\"at\":12.0,\"call\":\"Pickup.PlaceAhead\",\"args\":[\"Diamont\",4.0]}\n"
                                      "{\"at\":12.05,\"dump\":\"run\"}\n");
  if (run.exitCode != 0 && run.err.find("context") != std::string::npos) GTEST_SKIP() << run.err;
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(std::filesystem::exists(shots / "run.png"));
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load((shots / "run.mask.png").string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(w, 270);
  ASSERT_EQ(h, 480);
  int counts[5] = {0, 0, 0, 0, 0}, strays = 0;
  double rx = 0, ry = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = data + (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3;
      const int r = p[0], g = p[1], b = p[2];
      if (r == 255 && g == 0 && b == 0) {
        ++counts[0];
        rx += x + 0.5;
        ry += y + 0.5;
      } else if (r == 255 && g == 255 && b == 0) ++counts[1];
      else if (r == 0 && g == 255 && b == 0) ++counts[2];
      else if (r == 0 && g == 0 && b == 255) ++counts[3];
      else if (r == 0 && g == 0 && b == 0) ++counts[4];
      else ++strays;
    }
  stbi_image_free(data);
  EXPECT_EQ(strays, 0);
  EXPECT_GT(counts[2], 20);         // the diamond just placed ahead
  EXPECT_GT(counts[3], w * h / 4);  // the track fills the lower part
  ASSERT_GT(counts[0], 200);

  // where the snapshot's view puts the runner's middle, in the picture's pixels from the top
  const Json& s = run.snapshots.front();
  const Json& eye = s["camera"]["eye"];
  const engine::Vec3 at{eye["position"][0].get<float>(), eye["position"][1].get<float>(), eye["position"][2].get<float>()};
  const engine::Quat q{eye["rotation"][0].get<float>(), eye["rotation"][1].get<float>(), eye["rotation"][2].get<float>(),
                       eye["rotation"][3].get<float>()};
  const Json& runner = s["runner"]["position"];
  const engine::Vec3 middle{runner[0].get<float>(), runner[1].get<float>() + 0.8f, runner[2].get<float>()};
  const engine::Vec3 v = glm::inverse(q) * (middle - at);
  const float tanY = std::tan(glm::radians(eye["fieldOfView"].get<float>()) / 2), tanX = tanY * w / h;
  ASSERT_GT(v.z, 0);
  const double sx = (0.5 + 0.5 * v.x / (v.z * tanX)) * w, sy = (0.5 - 0.5 * v.y / (v.z * tanY)) * h;
  EXPECT_NEAR(rx / counts[0], sx, 0.04 * w);
  EXPECT_NEAR(ry / counts[0], sy, 0.04 * h);
}

}  // namespace
