/*
 * Looks a control up by its scene name and leaves it to the UI system whether it can be pressed,
 * so a missing object or one without a Button simply gives false; leaving a run tries that same
 * press first.
 */
#include "bot/PlayerControls.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "ui/GUIMannager.h"

namespace bot {

namespace {

engine::Button* Control(engine::World& world, std::string_view name) {
  engine::GameObject* object = world.Find(name);
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

bool PlayerControls::Available(engine::World& world, std::string_view name) {
  engine::Button* button = Control(world, name);
  std::string why;
  return button && world.Get<engine::UiSystem>().CanPress(*button, why);
}

bool PlayerControls::Press(engine::World& world, std::string_view name) {
  engine::Button* button = Control(world, name);
  std::string why;
  return button && world.Get<engine::UiSystem>().PressControl(*button, why);
}

bool PlayerControls::RunUnderWay(engine::World& world) {
  const GameManager* game = world.FindObjectOfType<GameManager>();
  return game && game->Stategame() == State::playing && !game->isPaused();
}

bool PlayerControls::Leave(engine::World& world) {
  // With no run in play, or one already paused, nothing is touched. Passing this test also shows
  // that a GameManager exists, which the pointer below relies on.
  if (!RunUnderWay(world)) return false;
  GameManager* game = world.FindObjectOfType<GameManager>();
  if (!Press(world, "btnPause")) {
    // what the button does, where a finger cannot reach it now
    if (GUIMannager* gui = world.FindObjectOfType<GUIMannager>()) gui->ShowPause();
    else game->IsPauded();
  }
  // Read back from the game, so true means the pause took hold.
  return game->isPaused();
}

}  // namespace bot
