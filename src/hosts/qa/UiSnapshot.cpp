#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ServicesContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/TextLayout.h"
#include "hosts/qa/SnapshotSections.h"
#include "progress/PlayerSettings.h"
#include "ui/AudioCalls.h"
#include "ui/ShowFPS.h"
#include "ui/GUIMannager.h"
#include "ui/Localization.h"
#include "ui/effects/UI_Fader.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// to a fixed number of decimals, dividing by a whole power of ten so that 222.2 prints as 222.2
double Round(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }

// where a shown widget stands on the screen, or null while it is hidden
Json RectOf(const engine::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  const auto* node = object->GetComponent<engine::RectTransform>();
  if (!node) return nullptr;
  const engine::RectTransform::ScreenRect r = node->screenRect();
  return Json{Round(r.x, 10), Round(r.y, 10), Round(r.width, 10), Round(r.height, 10)};
}

Json Bar(const engine::Ref<engine::GameObject>& panel) {
  engine::GameObject* bar = panel.Get();
  if (!bar || !bar->activeInHierarchy()) return nullptr;
  engine::Slider* slider = bar->GetComponentInChildren<engine::Slider>();
  return slider ? Json(Round(slider->value, 1e4)) : Json(nullptr);
}

// Whether a shown label's text runs out of its room: wider than its rectangle (or taller, when
// it takes more than one line), or, for a button's caption, its rectangle out of the button's.
// Measured at the reference size, so the answer is the same at every screen size.
bool Overflows(engine::GlyphAtlas& atlas, const engine::Text& text, const engine::RectTransform& node,
               std::vector<engine::TextLayout::Line>& scratch) {
  if (text.text.empty()) return false;
  const engine::Vec2 room = node.rectSize();
  const int px = std::max(1, static_cast<int>(std::lround(text.fontSize)));
  const engine::Vec2 size =
      engine::TextLayout::Measure(atlas, text.text, text.face, px, room.x, text.wrap, text.lineSpacing, scratch);
  if (size.x > room.x + 0.5f) return true;
  if (scratch.size() > 1 && size.y > room.y + 0.5f) return true;
  const engine::GameObject* parent = node.gameObject().parent();
  if (parent && parent->GetComponent<engine::Button>()) {
    const engine::RectTransform::ScreenRect own = node.screenRect();
    const engine::RectTransform::ScreenRect outer = parent->GetComponent<engine::RectTransform>()->screenRect();
    const float x0 = own.x + (own.width - size.x * own.width / std::max(room.x, 1.0f)) *
                                 (text.horizontal == engine::Text::Align::Start ? 0.0f
                                  : text.horizontal == engine::Text::Align::End ? 1.0f
                                                                                 : 0.5f);
    const float x1 = x0 + size.x * own.width / std::max(room.x, 1.0f);
    if (x0 < outer.x - 0.5f || x1 > outer.x + outer.width + 0.5f) return true;
  }
  return false;
}

// the language the screens speak now, by its English name
std::string LanguageInUse(engine::World& world) {
  const Localization* strings = world.Find<Localization>();
  return strings ? std::string(Localization::Name(strings->language())) : world.systemLanguage();
}

}  // namespace

void AddUiSnapshot(engine::World& world, Json& snapshot) {
  engine::UiSystem* ui = world.Find<engine::UiSystem>();
  if (!ui) return;
  ui->Layout();
  Json panels = Json::array(), labels = Json::object(), labelRects = Json::object(), buttons = Json::object(),
       opacity = Json::object(), overflow = Json::array();
  std::vector<engine::TextLayout::Line> lines;
  auto rect = [](const engine::RectTransform& node) {
    const engine::RectTransform::ScreenRect r = node.screenRect();
    return Json{Round(r.x, 10), Round(r.y, 10), Round(r.width, 10), Round(r.height, 10)};
  };
  for (engine::RectTransform* node : ui->Nodes()) {
    engine::GameObject& object = node->gameObject();
    // the game's panels; what the outside services put up shows in their own section
    if (object.parent() && object.parent()->GetComponent<engine::Canvas>() &&
        object.parent()->name != content::kServicesScreensRoot)
      panels.push_back(object.name);
    if (auto* text = object.GetComponent<engine::Text>(); text && text->isActiveAndEnabled()) {
      labels[object.name] = text->text;
      labelRects[object.name] = rect(*node);
      if (Overflows(ui->atlas(), *text, *node, lines)) overflow.push_back(object.name);
    }
    if (engine::Button* button = node->button(); button && button->isActiveAndEnabled()) {
      buttons[object.name] = {{"interactable", button->interactable && node->groupsInteractable()}, {"rect", rect(*node)}};
      // a slider's control: where it stands
      if (engine::Slider* slider = node->slider()) buttons[object.name]["value"] = Round(slider->value, 1e4);
    }
    if (object.GetComponent<UI_Fader>())
      if (engine::CanvasGroup* group = node->group()) opacity[object.name] = Round(group->alpha, 1e4);
  }
  Json bars = Json::object(), barRects = Json::object(), icons = Json::array(), lock = nullptr;
  if (GUIMannager::HasInstance()) {
    GUIMannager& gui = GUIMannager::Instance();
    bars["speed"] = Bar(gui.pl_barSpeed);
    bars["shield"] = Bar(gui.pl_barShield);
    barRects["speed"] = RectOf(gui.pl_barSpeed.Get());
    barRects["shield"] = RectOf(gui.pl_barShield.Get());
    for (const auto* icon : {&gui.icon_Diamont, &gui.icon_Hammer, &gui.icon_Book, &gui.icon_Cup})
      if (engine::GameObject* o = icon->Get(); o && o->activeInHierarchy()) icons.push_back(o->name);
    if (engine::GameObject* o = gui.iconLock.Get(); o && o->activeInHierarchy())
      if (auto* node = o->GetComponent<engine::RectTransform>()) lock = rect(*node);
  }
  // the player's choices as the game holds them, and the frame-rate label while it shows
  const PlayerSettings& chosen = world.Get<PlayerSettings>();
  Json settings = {{"musicVolume", Round(ui_audio::MusicVolume(), 1e4)}, {"sfxVolume", Round(ui_audio::SfxVolume(), 1e4)},
                   {"haptics", chosen.haptics()},         {"reducedMotion", chosen.reducedMotion()},
                   {"leftHanded", chosen.leftHanded()},   {"colorSafe", chosen.colorSafe()},
                   {"fps", chosen.fps()},                 {"language", LanguageInUse(world)}};
  Json fps = nullptr;
  if (engine::GameObject* o = world.Find("ShowFPS"); o && o->activeInHierarchy())
    if (const auto* label = o->GetComponent<ShowFPS>()) fps = label->label;
  snapshot["ui"] = {{"settings", settings}, {"fps", fps},{"panels", panels}, {"labels", labels},   {"labelRects", labelRects}, {"buttons", buttons},
                    {"bars", bars},     {"barRects", barRects}, {"icons", icons},         {"opacity", opacity},
                    {"lock", lock},     {"banner", RectOf(world.Find("adBanner"))}, {"overflow", overflow}};}

}  // namespace hosts
