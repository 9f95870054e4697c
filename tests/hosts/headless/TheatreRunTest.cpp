// The replay theatre in the headless host (--theatre): a recording watched with its bar, the
// bar's presses and a drag along the scrubber as a player makes them, the picture of a
// recording of another screen whole at its own aspect with black around it, the sound the
// viewer plays written out, and a file it cannot play shown on its card (no failure).
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Letterbox.h"
#include "hosts/headless/HeadlessProcess.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

TEST(Letterbox, FitsThePictureWholeAndCentredAtItsOwnAspect) {
  using Rect = engine::Letterbox::Rect;
  const struct {
    int pw, ph, sw, sh;
    Rect fit;
  } cases[] = {
      {1080, 1920, 1080, 1920, {0, 0, 1080, 1920}},  // the same screen
      {1080, 1920, 540, 960, {0, 0, 540, 960}},      // the same aspect, smaller
      {1920, 1080, 1080, 1920, {0, 656, 1080, 608}},  // a landscape recording on a phone
      {1080, 1920, 1920, 1080, {656, 0, 608, 1080}},  // a phone's recording in a landscape window
      {1080, 2400, 1080, 1920, {108, 0, 864, 1920}},  // a taller phone's
      {1080, 1921, 1080, 1920, {0, 0, 1080, 1920}},  // a pixel off is the same picture
      {0, 0, 800, 600, {0, 0, 800, 600}},             // no size known: the whole screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " on " << c.sw << "x" << c.sh);
    EXPECT_EQ(engine::Letterbox::Fit(c.pw, c.ph, c.sw, c.sh), c.fit);
  }
}

// a recording of a landscape window, made once for the suite
class TheatreRunRecording : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder("theatre-run");
    file = (*folder / "wide.replay").string();
    Snapshots("--bot casual --seed 9 --seconds 12 --width 1920 --height 1080 --record " + file, "");
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static TempFolder* folder;
  static std::string file;
};
TempFolder* TheatreRunRecording::folder = nullptr;
std::string TheatreRunRecording::file;

struct Pixels {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // the brightest channel of a row's pixels, 0 to 255
  int RowPeak(int y) const {
    int peak = 0;
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) peak = std::max<int>(peak, rgba[(static_cast<size_t>(y) * width + x) * 4 + c]);
    return peak;
  }
};
Pixels LoadPixels(const std::string& path) {
  Pixels p;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (data) p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

TEST_F(TheatreRunRecording, ItsBarAnswersTheScriptAndItsPictureAndSoundAreWritten) {
  TempFolder out("theatre-run-out");
  const std::string shots = (out / "shots").string(), wav = (out / "theatre.wav").string();
  const std::string script =
      "{\"at\": 1, \"dump\": \"playing\"}\n"
      "{\"at\": 1.5, \"press\": \"btnTheatreSpeed\"}\n"
      "{\"at\": 2, \"press\": \"btnTheatrePlay\"}\n"
      "{\"at\": 2.5, \"dump\": \"paused\"}\n"
      // a drag along the scrubber to three quarters (the track's place from the dump)
      "{\"at\": 3, \"touch\": \"began\", \"x\": 100, \"y\": 430}\n"
      "{\"at\": 3.1, \"touch\": \"moved\", \"x\": 756, \"y\": 430}\n"
      "{\"at\": 3.2, \"touch\": \"ended\", \"x\": 756, \"y\": 430}\n"
      "{\"at\": 3.5, \"dump\": \"sought\"}\n";
  const HeadlessRun run = RunHeadless("--theatre " + file + " --seconds 4 --render 270x480 --shots " + shots +
                                          " --audio-out " + wav,
                                      script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 4u);
  const nlohmann::json& playing = run.snapshots[0];
  EXPECT_EQ(playing["label"], "playing");
  EXPECT_EQ(playing["playing"], true);
  EXPECT_EQ(playing["frame"], 60);
  EXPECT_EQ(playing["ui"]["overflow"], nlohmann::json::array());
  // the track as the drag above meets it: y 430 lies on it, x 756 at three quarters
  const nlohmann::json& track = playing["track"];
  ASSERT_TRUE(track.is_array());
  EXPECT_LE(track[1].get<double>(), 430);
  EXPECT_GE(track[1].get<double>() + track[3].get<double>(), 430);
  EXPECT_NEAR((756 - track[0].get<double>()) / track[2].get<double>(), 0.75, 0.01);

  const nlohmann::json& paused = run.snapshots[1];
  EXPECT_EQ(paused["playing"], false);
  EXPECT_EQ(paused["speed"], 2.0);
  EXPECT_EQ(paused["ui"]["labels"]["btnTheatreSpeed_text"], "2x");
  const nlohmann::json& sought = run.snapshots[2];
  EXPECT_NEAR(sought["frame"].get<double>(), 0.75 * sought["frames"].get<double>(), 2);

  // the landscape recording whole on the phone's picture: black above and below it
  const Pixels picture = LoadPixels(shots + "/playing.png");
  ASSERT_EQ(picture.width, 270);
  ASSERT_EQ(picture.height, 480);
  const int top = (480 - 152) / 2;  // 270 / 1920 * 1080 rows of recording, centred
  EXPECT_LE(picture.RowPeak(top - 4), 8) << "the bar above the recording is black";
  EXPECT_GT(picture.RowPeak(top + 4), 8) << "the recording's first rows";
  EXPECT_GT(picture.RowPeak(240), 8);
  EXPECT_LE(picture.RowPeak(480 - top + 4), 8) << "the bar below it";

  // four seconds of the viewer's sound, as the output pulled it: 16-bit stereo at 48 kHz
  const std::string sound = ReadFileText(wav);
  ASSERT_GT(sound.size(), 44u);
  EXPECT_EQ(sound.size() - 44, 4u * 48000 * 2 * 2);
}

TEST(TheatreRun, AFileItCannotPlayShowsOnItsCardAndABadScriptIsRefused) {
  TempFolder folder("theatre-run-bad");
  const std::string junk = (folder / "junk.replay").string();
  WriteFileText(junk, "<html>not found</html>\n");
  const std::vector<nlohmann::json> lines = Snapshots("--theatre " + junk + " --seconds 0.5 --language German", "");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["card"], "Diese Datei ist keine Brimvault-Aufnahme.");
  EXPECT_NE(lines[0]["refusal"].get<std::string>(), "");
  EXPECT_EQ(lines[0]["ui"]["labels"]["btnTheatreBack_text"], "ZURÜCK");

  const struct {
    std::string args, script, says;
  } refused[] = {
      {"--theatre " + junk, "{\"at\": 0, \"swipe\": \"up\"}\n", "script line 1: the theatre takes"},
      {"--theatre " + junk, "{\"at\": 0, \"press\": \"btnPlay\"}\n", "script line 1: no control named \"btnPlay\""},
      {"--theatre " + junk + " --bot", "", "--theatre watches a recording on its own"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.args);
    const HeadlessRun run = RunHeadless(r.args, r.script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
  }
}

}  // namespace
