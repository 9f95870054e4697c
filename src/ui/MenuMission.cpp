/*
 * Each frame brings the missions manager's strings and icon to the card. When the Localization
 * generation has moved, ShowLanguage is called on the manager before the copying, so what it
 * changes in those strings shows in the same frame.
 */
#include "ui/MenuMission.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/MissionManager.h"
#include "ui/Localization.h"
#include "ui/MissionIcon.h"
#include "engine/core/World.h"

namespace {

void Follow(const engine::Ref<engine::Text>& label, const std::string& text) {
  // copied only when it changed, so a steady menu allocates nothing
  if (engine::Text* t = label.Get(); t && t->text != text) t->text = text;
}

}  // namespace

void MenuMission::Update() {
  if (!MissionManager::HasInstance()) return;
  MissionManager& missions = MissionManager::Instance();
  // shownLanguage starts at the largest uint32_t, so the first Update normally makes this call
  // too.
  if (const uint32_t language = world().Get<Localization>().generation(); language != shownLanguage) {
    shownLanguage = language;
    missions.ShowLanguage();
  }
  Follow(description, missions.missionDescription);
  Follow(progress, missions.missionProgress);
  Follow(reward, missions.missionReward);
  if (engine::Image* image = icon.Get()) {
    image->shape = engine::Image::Shape::Icon;
    image->icon = MissionIcon(missions.icon);
  }
}
