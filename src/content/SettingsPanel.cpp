/*
 * Builds the settings window as a tree of game objects and wires its controls to one
 * PainelSettings component. BuildSettingsPanel puts that component on the panel, makes the sliding
 * card, then fills it from the top: two volume rows, five switches and the language button. The
 * row helpers create the widgets and return the control, and the builder attaches the listeners,
 * so a touch runs from control to listener to PainelSettings, or to LanguageButton for the
 * language. The listeners hold references to those components, which must therefore outlive the
 * controls.
 */
#include "content/SettingsPanel.h"

#include <string>

#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColor.h"
#include "ui/HandedSide.h"
#include "ui/LanguageButton.h"
#include "ui/PainelSettings.h"
#include "ui/SettingAudio.h"
#include "ui/SettingToggle.h"
#include "ui/effects/CDeslizante.h"
#include "ui/effects/UI_Fader.h"

namespace content {

namespace {

using engine::FontFace;
using engine::GameObject;
using engine::IconShape;
using engine::Text;
using engine::Vec2;
using namespace content::ui;

const Vec2 kTop(0.5f, 1), kCentre(0.5f), kLeft(0, 0.5f), kRight(1, 0.5f);

constexpr float kWindowWidth = 960, kWindowHeight = 1580;
// Rows are 150 high on a step of 160, which leaves a gap of 10 between neighbours.
constexpr float kRowWidth = 860, kRowStep = 160, kFirstRow = -270;
// the window rests hidden below the screen and slides up to the middle
constexpr float kHiddenY = -1800;

// Offsets run down from the window's top edge to a row's centre: row 0 is at -270 and row 7, the
// language, at -270 - 7 * 160 = -1390. Its lower edge, at -1465, still fits the window's 1580;
// another row would reach -1625 and not fit.
float RowY(int row) { return kFirstRow - kRowStep * static_cast<float>(row); }

// The caption travels as a string key, not as finished words, so callers pass names such as
// "settingsMusic".
Text& RowLabel(GameObject& row, const std::string& name, const std::string& key) {
  return LabelSaid(row, name, kLeft, Vec2(44, 0), Vec2(430, 110), key, 50, FontFace::Regular, Ink(), Text::Align::Start);
}

// A volume: its name, and a slider the finger sets where it touches and drags across.
engine::Slider& VolumeRow(GameObject& window, const std::string& name, int row, const std::string& caption) {
  GameObject& line = Widget(window, name + "Row", kTop, Vec2(0.5f), Vec2(0, RowY(row)), Vec2(kRowWidth, 150));
  RoundedFace(line, 40, engine::Rgb(0x07060d, 0.45f), 3, engine::Rgb(0xc9a24a, 0.5f));
  RowLabel(line, name + "_text", caption);
  GameObject& control = Widget(line, name, kRight, Vec2(1, 0.5f), Vec2(-40, 0), Vec2(440, 150));
  control.AddComponent<engine::Button>();
  auto& slider = control.AddComponent<engine::Slider>();
  slider.step = 0.05f;
  GameObject& track = Widget(control, name + "_track", kCentre, Vec2(0.5f), Vec2(0), Vec2(0, 30));
  auto* rt = track.GetComponent<engine::RectTransform>();
  // Anchored to both sides, the track takes its width from the control, and sizeDelta becomes a
  // difference from it: 440 - 64 = 376. That is why the size is set again after the anchors.
  rt->SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
  rt->sizeDelta = Vec2(-64, 30);  // the knob's half at either end stays inside the control
  RoundedFace(track, 15, engine::Rgb(0x07060d, 0.8f), 2, engine::Rgb(0xc9a24a, 0.6f));
  GameObject& fill = Stretch(track, name + "_fill");
  RoundedFace(fill, 15, Gold());
  slider.fillRect = fill.GetComponent<engine::RectTransform>();
  // The knob is a child of the fill, pinned to its right edge, so it travels with that edge as the
  // fill is resized and needs no positioning of its own. Its corner radius is half its size, which
  // makes it a circle.
  GameObject& knob = Widget(fill, name + "_knob", kRight, Vec2(0.5f), Vec2(0), Vec2(64));
  RoundedFace(knob, 32, Ink(), 4, Rim());
  return slider;
}

// A switch: the whole row is the control, its face a pill with a knob on the right.
engine::Button& ToggleRow(GameObject& window, const std::string& name, int row, const std::string& caption,
                          PlayerSettings::Toggle toggle) {
  engine::Button& button = MakeButton(window, name, kTop, Vec2(0, RowY(row)), Vec2(kRowWidth, 150), false);
  RowLabel(button.gameObject(), name + "_text", caption);
  GameObject& pill = Widget(button.gameObject(), name + "_switch", kRight, Vec2(1, 0.5f), Vec2(-40, 0), Vec2(150, 80));
  // Painted plain white here; the colours for on and off are handed to SettingToggle below, along
  // with the knob.
  engine::Image& track = RoundedFace(pill, 40, engine::Vec4(1), 3, Rim());
  GameObject& knob = Widget(pill, name + "_knob", kCentre, Vec2(0.5f), Vec2(0), Vec2(62));
  RoundedFace(knob, 31, Ink());
  auto& face = button.gameObject().AddComponent<SettingToggle>();
  face.toggle = toggle;
  face.track = track;
  face.knob = knob.GetComponent<engine::RectTransform>();
  face.onColor = Amber();
  face.offColor = engine::Rgb(0x07060d, 0.85f);
  return button;
}

}  // namespace

PainelSettings& BuildSettingsPanel(GameObject& panel, SettingAudio* switches) {
  auto& settings = panel.AddComponent<PainelSettings>();
  panel.AddComponent<engine::CanvasGroup>();
  auto& fader = panel.AddComponent<UI_Fader>();
  fader.timeTrans = 0.3f;
  fader.onEnabled = true;
  settings.fader = fader;
  settings.switches = switches;
  // The fields must be named in the order their struct declares them, or this won't compile.
  const Card card = PanelCard(panel, {.name = "settingsWindow",
                                      .position = Vec2(0, kHiddenY),
                                      .size = Vec2(kWindowWidth, kWindowHeight),
                                      .title = "txtSettingsTitle",
                                      .titleKey = "settings",
                                      .close = "btnSettingsBack"});
  GameObject& window = card.card;
  auto& slide = window.AddComponent<CDeslizante>();
  slide.slideCurve = EaseOut();
  slide.time = 0.3f;
  // Zero is the open position, the counterpart of kHiddenY, where the card was just placed. The
  // slide and the panel's fade both last 0.3, so change them together.
  slide.Setting(engine::Vec3(0));
  settings.slide = slide;
  engine::Button& back = card.close;
  back.AddListener([&settings] { settings.ClosePainel(); });
  back.gameObject().AddComponent<HandedSide>();

  engine::Slider& music = VolumeRow(window, "sldMusic", 0, "settingsMusic");
  music.AddListener([&settings](float v) { settings.MusicVolume(v); });
  settings.sldMusic = music;
  engine::Slider& sfx = VolumeRow(window, "sldSfx", 1, "settingsSfx");
  sfx.AddListener([&settings](float v) { settings.SfxVolume(v); });
  settings.sldSfx = sfx;

  using T = PlayerSettings::Toggle;
  // The order here is the order on screen. A new switch needs just an entry, but it pushes the
  // language row down a step.
  const struct {
    const char* name;
    const char* caption;
    T toggle;
  } toggles[] = {{"tglHaptics", "settingsHaptics", T::Haptics},
                 {"tglReducedMotion", "settingsReducedMotion", T::ReducedMotion},
                 {"tglLeftHanded", "settingsLeftHanded", T::LeftHanded},
                 {"tglColorSafe", "settingsColorSafe", T::ColorSafe},
                 {"tglFps", "settingsFps", T::Fps}};
  int row = 2;
  for (const auto& entry : toggles) {
    engine::Button& button = ToggleRow(window, entry.name, row++, entry.caption, entry.toggle);
    // Copied so that the listener owns its value: the table is a local and is gone once this
    // function returns, long before a press.
    const T toggle = entry.toggle;
    button.AddListener([&settings, toggle] { settings.Flip(toggle); });
  }

  // the language: each press the next choice, whose name its face shows
  engine::Button& language = MakeButton(window, "btnLanguage", kTop, Vec2(0, RowY(row)), Vec2(kRowWidth, 150), false);
  RowLabel(language.gameObject(), "btnLanguage_text", "settingsLanguage");
  Icon(language.gameObject(), "btnLanguage_icon", kRight, Vec2(-380, 0), 64, IconShape::Globe);
  auto& chooser = language.gameObject().AddComponent<LanguageButton>();
  // Unlike the captions, this label gets finished words, the current choice's name, rather than a
  // key. The chooser keeps hold of it to show later choices.
  chooser.choice = Label(language.gameObject(), "txtLanguage", kRight, Vec2(-44, 0), Vec2(300, 110),
                         std::string(Strings(window.world()).ChoiceText()), 50, FontFace::Bold, Gold(), Text::Align::End);
  language.AddListener([&chooser] { chooser.Press(); });
  return settings;
}

}  // namespace content
