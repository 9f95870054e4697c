#include "bot/PlayerControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"

namespace bot {

namespace {

engine::Button* Control(engine::World& world, std::string_view name) {
  engine::GameObject* object = world.Find(name);
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

bool PlayerControls::SceneHasControls(engine::World& world) {
  for (const auto& root : world.Roots())
    if (root->GetComponentInChildren<engine::Button>(true)) return true;
  return false;
}

bool PlayerControls::Available(engine::World& world, std::string_view name) {
  if (SceneHasControls(world)) {
    engine::Button* button = Control(world, name);
    return button && button->interactable;
  }
  if (name == "btnPlay" || name == "btnRestart") return true;
  if (name == "btnDiamont") return Savadata::Instance().GetDiamont() >= kStandInContinuePrice;
  return false;
}

bool PlayerControls::Press(engine::World& world, std::string_view name) {
  if (SceneHasControls(world)) {
    engine::Button* button = Control(world, name);
    return button && button->Press();
  }
  // stand-ins until the interface's controls exist (see the class comment)
  GameManager& game = GameManager::Instance();
  if (name == "btnPlay") {
    game.OnPlayerGame();
    return true;
  }
  if (name == "btnRestart") {
    game.Restart();
    return true;
  }
  if (name == "btnDiamont") {
    if (!Savadata::Instance().UseDiamont(kStandInContinuePrice)) return false;
    game.ContinueGame();
    return true;
  }
  return false;
}

}  // namespace bot
