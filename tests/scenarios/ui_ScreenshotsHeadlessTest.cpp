// Pictures of the menu, the shop, the settings, the tutorial, the HUD in a run, the pause panel
// and the game-over panel, drawn by the real renderer through the headless host in each
// language the game ships: every label's text shows where the label stands and fits its room,
// and no two controls on a screen overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

using Json = nlohmann::json;

namespace {

constexpr int kW = 540, kH = 960;

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  // the spread of brightness inside a screen rectangle (origin bottom-left): text draws light
  // strokes on what lies behind it, so a label with its text has a wide spread
  int Spread(const Json& r) const {
    const int x0 = std::max(0, static_cast<int>(r[0].get<double>())), x1 = std::min(w, static_cast<int>(r[0].get<double>() + r[2].get<double>()));
    const int y0 = std::max(0, static_cast<int>(r[1].get<double>())), y1 = std::min(h, static_cast<int>(r[1].get<double>() + r[3].get<double>()));
    int lo = 255, hi = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &rgba[static_cast<size_t>(((h - 1 - y) * w + x) * 4)];
        const int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
        lo = std::min(lo, luma);
        hi = std::max(hi, luma);
      }
    return hi - lo;
  }
};

bool Overlap(const Json& a, const Json& b) {
  const double ax = a[0], ay = a[1], aw = a[2], ah = a[3], bx = b[0], by = b[1], bw = b[2], bh = b[3];
  return ax < bx + bw - 0.5 && bx < ax + aw - 0.5 && ay < by + bh - 0.5 && by < ay + ah - 0.5;
}

class ScreenshotsHeadless : public testing::TestWithParam<const char*> {};

TEST_P(ScreenshotsHeadless, EveryLabelShowsItsTextFitsItsRoomAndNoControlsOverlap) {
  TempFolder shots;
  const std::string script =
      "{\"at\":3.0,\"dump\":\"menu\"}\n"
      "{\"at\":3.1,\"press\":\"btnShop\"}\n{\"at\":3.8,\"dump\":\"shop\"}\n{\"at\":3.9,\"press\":\"btnCloseShop\"}\n"
      "{\"at\":4.3,\"press\":\"btnSettings\"}\n{\"at\":5.0,\"dump\":\"settings\"}\n"
      // the language control through every choice and round to System: each language's panel
      "{\"at\":5.05,\"press\":\"btnLanguage\"}\n{\"at\":5.1,\"dump\":\"choice1\"}\n"
      "{\"at\":5.15,\"press\":\"btnLanguage\"}\n{\"at\":5.2,\"dump\":\"choice2\"}\n"
      "{\"at\":5.25,\"press\":\"btnLanguage\"}\n{\"at\":5.3,\"dump\":\"choice3\"}\n"
      "{\"at\":5.35,\"press\":\"btnLanguage\"}\n{\"at\":5.4,\"dump\":\"choice4\"}\n"
      "{\"at\":5.45,\"press\":\"btnLanguage\"}\n{\"at\":5.5,\"dump\":\"choice5\"}\n"
      "{\"at\":5.55,\"press\":\"btnLanguage\"}\n{\"at\":5.6,\"dump\":\"system\"}\n"
      "{\"at\":5.7,\"press\":\"btnSettingsBack\"}\n"
      "{\"at\":6.1,\"press\":\"btnPlay\"}\n{\"at\":6.4,\"dump\":\"tutor\"}\n{\"at\":6.5,\"press\":\"btnTutor\"}\n"
      "{\"at\":7.1,\"press\":\"btnPlay\"}\n"
      // the HUD with both timer bars up over the advert banner: a shield taken and a boost
      "{\"at\":12.4,\"call\":\"Pickup.PlaceAhead\",\"args\":[\"Shield\",1.0]}\n"
      "{\"at\":12.6,\"call\":\"GameManager.SetSpeedCharacter\",\"args\":[2]}\n{\"at\":13.1,\"dump\":\"hud\"}\n"
      "{\"at\":13.6,\"press\":\"btnPause\"}\n{\"at\":14.2,\"dump\":\"pause\"}\n{\"at\":14.3,\"press\":\"btnResume\"}\n"
      "{\"at\":15.1,\"call\":\"Character.HitAttack\"}\n{\"at\":16.6,\"dump\":\"gameover\"}\n";
  const std::string language = GetParam();
  const HeadlessRun run = RunHeadless(
      "--width 540 --height 960 --render 540x960 --language " + language + " --shots " + shots.path().string(), script);
  if (run.exitCode != 0 && run.err.find("context") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL here: " << run.err;
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::map<std::string, std::vector<std::string>> expected = {
      {"menu", {"pl_menu"}}, {"shop", {"pl_menu", "pl_shop"}}, {"settings", {"pl_menu", "pl_settings"}},
      {"tutor", {"pl_menu", "pl_tutor"}}, {"hud", {"pl_game"}}, {"pause", {"pl_game", "pl_paude"}},
      {"gameover", {"pl_gameOver"}}};
  // the language control's choices in turn, each named in its own language, then System again
  const std::pair<const char*, const char*> choices[] = {{"English", "English"},   {"Portuguese", "Português"},
                                                         {"Spanish", "Español"},   {"French", "Français"},
                                                         {"German", "Deutsch"}};
  int checked = 0, chosen = 0;
  for (const Json& s : run.snapshots) {
    const std::string label = s["label"];
    if (label.rfind("choice", 0) == 0 || label == "system") {
      SCOPED_TRACE(label);
      ++chosen;
      const bool system = label == "system";
      const size_t i = system ? 0 : static_cast<size_t>(label.back() - '1');
      EXPECT_EQ(s["ui"]["settings"]["language"], system ? language : choices[i].first);
      if (!system) {
        EXPECT_EQ(s["ui"]["labels"]["txtLanguage"], choices[i].second);
      }
      EXPECT_EQ(s["ui"]["overflow"], Json::array());
      continue;
    }
    if (!expected.count(label)) continue;
    SCOPED_TRACE(label);
    ++checked;
    EXPECT_EQ(s["ui"]["panels"], Json(expected.at(label)));
    EXPECT_EQ(s["ui"]["settings"]["language"], language);
    // every shown text fits its rectangle (and a caption its button) in this language
    EXPECT_EQ(s["ui"]["overflow"], Json::array());
    Picture pic;
    int channels = 0;
    unsigned char* data = stbi_load((shots / (label + ".png")).string().c_str(), &pic.w, &pic.h, &channels, 4);
    ASSERT_NE(data, nullptr);
    pic.rgba.assign(data, data + static_cast<size_t>(pic.w * pic.h * 4));
    stbi_image_free(data);
    ASSERT_EQ(pic.w, kW);
    ASSERT_EQ(pic.h, kH);
    // a label under another screen's veil (the menu behind the shop) is dimmed, not missing
    const bool covered = s["ui"]["panels"].size() > 1;
    for (const auto& [name, text] : s["ui"]["labels"].items()) {
      if (text.get<std::string>().empty()) continue;
      EXPECT_GE(pic.Spread(s["ui"]["labelRects"][name]), covered ? 25 : 60) << name << " \"" << text.get<std::string>() << "\"";
    }
    std::vector<std::pair<std::string, Json>> controls;
    for (const auto& [name, b] : s["ui"]["buttons"].items()) controls.push_back({name, b["rect"]});
    // the HUD's bars and the advert banner along the foot take part too, and must all be up
    if (label == "hud") {
      for (const char* bar : {"speed", "shield"}) {
        ASSERT_TRUE(s["ui"]["barRects"][bar].is_array()) << bar << " bar hidden";
        controls.push_back({std::string(bar) + " bar", s["ui"]["barRects"][bar]});
      }
      ASSERT_TRUE(s["ui"]["banner"].is_array()) << "the banner is down";
      controls.push_back({"adBanner", s["ui"]["banner"]});
      for (const char* counter : {"txtCoins", "txtRunDiamonds", "txtMeters"}) {
        ASSERT_TRUE(s["ui"]["labelRects"].contains(counter)) << counter;
        controls.push_back({counter, s["ui"]["labelRects"][counter]});
      }
    }
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        // a window's controls lie over the screen below it by design; one screen's may not touch
        EXPECT_FALSE(Overlap(controls[i].second, controls[j].second) && !covered)
            << controls[i].first << " overlaps " << controls[j].first;
      }
  }
  EXPECT_EQ(checked, 7);
  EXPECT_EQ(chosen, 6);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotsHeadless,
                         testing::Values("English", "Portuguese", "Spanish", "French", "German"),
                         [](const testing::TestParamInfo<const char*>& language) { return std::string(language.param); });

}  // namespace
