#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"
#include "ui/BestMarker.h"
#include "hosts/qa/SnapshotSections.h"
#include "track/CreatePlatforms.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// to a thousandth, so the native and the browser build read alike
double Round(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

Json Seconds(float value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

// What a module holds as laid: the names of its pieces that are showing, in the tree's order
// (its trap, its coin row or power-up, its obstacle).
void Holds(const engine::GameObject& object, std::string& out) {
  for (size_t i = 0; i < object.childCount(); ++i) {
    const engine::GameObject& child = object.GetChild(i);
    if (!child.activeSelf()) continue;
    out += child.name;
    out += ' ';
    Holds(child, out);
  }
}

// The newest modules, far ahead of the runner and untouched by it: where each lies in the
// order of laying, its name and what it holds.
constexpr size_t kModulesAheadShown = 8;
Json Ahead(const CreatePlatforms& track) {
  Json out = Json::array();
  const auto& modules = track.ListPlatforms();
  const size_t from = modules.size() > kModulesAheadShown ? modules.size() - kModulesAheadShown : 0;
  for (size_t i = from; i < modules.size(); ++i) {
    std::string holds;
    Holds(*modules[i], holds);
    out.push_back({{"laid", track.laidCount() - (modules.size() - i)}, {"name", modules[i]->name}, {"holds", holds}});
  }
  return out;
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
    const CreatePlatforms* generator = world.FindObjectOfType<CreatePlatforms>();
    const bool daily = generator && generator->daily().active();
    snapshot["run"]["daily"] = daily;
    snapshot["run"]["date"] = daily ? Json(generator->daily().date()) : Json(nullptr);
    // the best of the day the game sees, and the days kept
    Json days = Json::array();
    for (const DailyBest::Day& day : Savadata::Instance().Daily().days())
      days.push_back({{"date", day.date}, {"distance", day.distance}});
    snapshot["dailyBest"] = {{"today", Savadata::Instance().Daily().Best(world.date())}, {"days", days}};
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
                         {"speedTime", Seconds(track->SpeedTime())},
                         {"ahead", Ahead(*track)}};
    // the gate of the runner's best: the distance it marks, null while the stored best is 0
    const BestMarker* marker = world.FindObjectOfType<BestMarker>();
    snapshot["track"]["bestMarker"] = marker && marker->marked() > 0 ? Json(marker->marked()) : Json(nullptr);
    if (marker && marker->placed()) {
      const engine::Vec3 p = marker->position();
      snapshot["track"]["bestMarkerAt"] = {Round(p.x), Round(p.y), Round(p.z)};
    } else {
      snapshot["track"]["bestMarkerAt"] = nullptr;
    }
    snapshot["track"]["newBest"] = {{"passed", marker && marker->passed()}, {"pop", marker ? Round(marker->popScale()) : 0.0}};
  }
}

}  // namespace hosts
