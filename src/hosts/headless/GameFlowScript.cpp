#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "hosts/headless/ScriptSections.h"
#include "progress/Savadata.h"
#include "track/CreatePlatforms.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

State ParseState(const Json& args) {
  const Json& value = args.is_array() && !args.empty() ? args[0] : args;
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    for (State s : {State::menu, State::playing, State::gameOver, State::win})
      if (name == StateName(s)) return s;
  } else if (value.is_number_integer()) {
    const int n = value.get<int>();
    if (n >= 0 && n <= 3) return static_cast<State>(n);
  }
  throw CallError("expects one state: \"menu\", \"playing\", \"gameOver\" or \"win\"");
}

int IntArg(const Json& args) {
  const Json& value = args.is_array() && !args.empty() ? args[0] : args;
  if (!value.is_number_integer()) throw CallError("expects one whole number");
  return value.get<int>();
}

float FloatArg(const Json& args) {
  const Json& value = args.is_array() && !args.empty() ? args[0] : args;
  if (!value.is_number()) throw CallError("expects one number");
  return value.get<float>();
}

bool BoolArg(const Json& args) {
  const Json& value = args.is_array() && !args.empty() ? args[0] : args;
  if (!value.is_boolean()) throw CallError("expects true or false");
  return value.get<bool>();
}

// A call with no arguments and no result.
template <class Manager, class Op>
void AddPlain(ScriptCalls& calls, const std::string& name, Op op) {
  calls.Add(name, [op](engine::World&, const Json&) -> Json {
    op(Manager::Instance());
    return nullptr;
  });
}

Json Seconds(float value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

}  // namespace

void AddGameFlowCalls(ScriptCalls& calls) {
  calls.Add("GameManager.GameState", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().GameState(ParseState(args));
    return nullptr;
  });
  AddPlain<GameManager>(calls, "GameManager.InitializeGame", [](GameManager& g) { g.InitializeGame(); });
  AddPlain<GameManager>(calls, "GameManager.ContinueGame", [](GameManager& g) { g.ContinueGame(); });
  AddPlain<GameManager>(calls, "GameManager.Restart", [](GameManager& g) { g.Restart(); });
  AddPlain<GameManager>(calls, "GameManager.IsPauded", [](GameManager& g) { g.IsPauded(); });
  AddPlain<GameManager>(calls, "GameManager.PlayerScare", [](GameManager& g) { g.PlayerScare(); });
  AddPlain<GameManager>(calls, "GameManager.DungeonDestroy", [](GameManager& g) { g.DungeonDestroy(); });
  AddPlain<GameManager>(calls, "GameManager.DecreaseSpeed", [](GameManager& g) { g.DecreaseSpeed(); });
  AddPlain<GameManager>(calls, "GameManager.OnNext", [](GameManager& g) { g.OnNext(); });
  AddPlain<GameManager>(calls, "GameManager.OnPrevious", [](GameManager& g) { g.OnPrevious(); });
  AddPlain<GameManager>(calls, "GameManager.OnPushAvatar", [](GameManager& g) { g.OnPushAvatar(); });
  AddPlain<GameManager>(calls, "GameManager.OnPlayerGame", [](GameManager& g) { g.OnPlayerGame(); });
  AddPlain<GameManager>(calls, "GameManager.Achievement", [](GameManager& g) { g.Achievement(); });
  calls.Add("GameManager.addScore", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().addScore(IntArg(args));
    return nullptr;
  });
  calls.Add("GameManager.addDistance", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().addDistance(IntArg(args));
    return nullptr;
  });
  calls.Add("GameManager.AddDiamont", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().AddDiamont(IntArg(args));
    return nullptr;
  });
  calls.Add("GameManager.AddHammer", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().AddHammer(IntArg(args));
    return nullptr;
  });
  calls.Add("GameManager.AddBook", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().AddBook(IntArg(args));
    return nullptr;
  });
  calls.Add("GameManager.AddCup", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().AddCup(IntArg(args));
    return nullptr;
  });
  calls.Add("GameManager.SetSpeedCharacter", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().SetSpeedCharacter(FloatArg(args));
    return nullptr;
  });
  calls.Add("GameManager.AddSpeedCharacter", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().AddSpeedCharacter(FloatArg(args));
    return nullptr;
  });
  calls.Add("GameManager.ShildPlayer", [](engine::World&, const Json& args) -> Json {
    GameManager::Instance().ShildPlayer(BoolArg(args));
    return nullptr;
  });
  calls.Add("GameManager.GetObstacle", [](engine::World&, const Json&) -> Json {
    return GameManager::Instance().GetObstacle();
  });
  calls.Add("GameManager.GetScore", [](engine::World&, const Json&) -> Json { return GameManager::Instance().GetScore(); });

  AddPlain<CreatePlatforms>(calls, "CreatePlatforms.StarPlatforms", [](CreatePlatforms& c) { c.StarPlatforms(); });
  AddPlain<CreatePlatforms>(calls, "CreatePlatforms.RestartPlataform", [](CreatePlatforms& c) { c.RestartPlataform(); });
  AddPlain<CreatePlatforms>(calls, "CreatePlatforms.RemoveAllPlatforms", [](CreatePlatforms& c) { c.RemoveAllPlatforms(); });

  calls.Add("Savadata.UseScore", [](engine::World&, const Json& args) -> Json {
    return Savadata::Instance().UseScore(IntArg(args));
  });
  calls.Add("Savadata.UseDiamont", [](engine::World&, const Json& args) -> Json {
    return Savadata::Instance().UseDiamont(IntArg(args));
  });
  calls.Add("Savadata.SetScore", [](engine::World&, const Json& args) -> Json {
    Savadata::Instance().SetScore(IntArg(args));
    return nullptr;
  });
  calls.Add("Savadata.SetDiamont", [](engine::World&, const Json& args) -> Json {
    Savadata::Instance().SetDiamont(IntArg(args));
    return nullptr;
  });
}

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
