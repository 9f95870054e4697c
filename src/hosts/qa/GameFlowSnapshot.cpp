#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "hosts/qa/SnapshotSections.h"
#include "track/CreatePlatforms.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

Json Seconds(float value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

}  // namespace

void AddGameFlowSnapshot(engine::World& world, Json& snapshot) {
  GameManager* game = world.FindObjectOfType<GameManager>();
  snapshot["state"] = game ? StateName(game->Stategame()) : nullptr;
  if (game) {
    snapshot["run"] = {
        {"scores", game->scores},
        {"distance", game->distance},
        {"diamont", game->diamont},
        {"hammer", game->hammer},
        {"book", game->book},
        {"cup", game->cup},
        {"typePlatform", game->typePlatform},
        {"typeObstacle", game->typeObstacle},
        {"nextObstacle", game->nextObstacle},
        {"speedDefault", game->speedDefault},
        {"speedCharacter", game->speedCharacter},
        {"currentSpeedCharacter", game->currentSpeedCharacter},
        {"contGameOver", game->contGameOver},
        {"currentAvatar", game->currentAvatar},
    };
    const int owned = world.settings().GetInt("avatar");
    Json avatars = Json::array();
    for (const Avatar& entry : game->characteres.avatars)
      avatars.push_back({{"name", TypeCharacterName(entry.type)},
                         {"price", entry.valuer},
                         {"owned", (owned & static_cast<int>(entry.type)) != 0}});
    Json menu = {{"currentAvatar", game->currentAvatar}, {"avatars", avatars}};
    const auto& list = game->characteres.avatars;
    if (game->currentAvatar >= 0 && game->currentAvatar < static_cast<int>(list.size())) {
      const Avatar& shown = list[static_cast<size_t>(game->currentAvatar)];
      menu["name"] = TypeCharacterName(shown.type);
      menu["price"] = shown.valuer;
      menu["owned"] = (owned & static_cast<int>(shown.type)) != 0;
    } else {
      menu["name"] = nullptr;
      menu["price"] = nullptr;
      menu["owned"] = nullptr;
    }
    snapshot["menu"] = menu;
  }
  if (CreatePlatforms* track = world.FindObjectOfType<CreatePlatforms>()) {
    Json modules = Json::array();
    for (const engine::GameObject* module : track->ListPlatforms()) modules.push_back(module->name);
    snapshot["track"] = {{"modules", modules},
                         {"heading", track->girar ? "turned" : "base"},
                         {"speedTime", Seconds(track->SpeedTime())}};
  }
}

}  // namespace hosts
