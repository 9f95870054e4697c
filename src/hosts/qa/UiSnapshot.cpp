#include <cmath>
#include <string>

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
#include "hosts/qa/SnapshotSections.h"
#include "progress/PlayerSettings.h"
#include "ui/AudioCalls.h"
#include "ui/ShowFPS.h"
#include "ui/GUIMannager.h"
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

}  // namespace

void AddUiSnapshot(engine::World& world, Json& snapshot) {
  engine::UiSystem* ui = world.Find<engine::UiSystem>();
  if (!ui) return;
  ui->Layout();
  Json panels = Json::array(), labels = Json::object(), labelRects = Json::object(), buttons = Json::object(),
       opacity = Json::object();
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
                   {"fps", chosen.fps()},                 {"language", world.systemLanguage()}};
  Json fps = nullptr;
  if (engine::GameObject* o = world.Find("ShowFPS"); o && o->activeInHierarchy())
    if (const auto* label = o->GetComponent<ShowFPS>()) fps = label->label;
  snapshot["ui"] = {{"settings", settings}, {"fps", fps},{"panels", panels}, {"labels", labels},   {"labelRects", labelRects}, {"buttons", buttons},
                    {"bars", bars},     {"barRects", barRects}, {"icons", icons},         {"opacity", opacity},
                    {"lock", lock},     {"banner", RectOf(world.Find("adBanner"))}};
}

}  // namespace hosts
