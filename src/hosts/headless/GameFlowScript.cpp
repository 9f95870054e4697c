/*
 * Registers the script operations for the game's flow, its platforms and its saved totals, and
 * teaches the argument reader to turn JSON into a State. HeadlessHost finds a handler by its
 * registered name and runs it with the action's JSON arguments.
 */
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "hosts/headless/ScriptCall.h"
#include "hosts/headless/ScriptSections.h"
#include "progress/Savadata.h"
#include "track/CreatePlatforms.h"

namespace hosts {

using Json = nlohmann::json;

// a state by its name, or by its number as the stored enumeration has it
template <>
struct ScriptArg<State> {
  static constexpr const char* what = "a state";
  static State From(const Json& args, std::size_t i) {
    const Json& value = args[i];
    if (value.is_string()) {
      const std::string name = value.get<std::string>();
      // The match is exact, case included; an unknown name leaves the loop and ends at the error
      // below.
      for (State s : {State::menu, State::playing, State::gameOver, State::win})
        if (name == StateName(s)) return s;
    } else if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 3) {
      // The range was tested on the 64-bit value before this narrowing, so 4294967297 is refused
      // instead of wrapping to 1.
      return static_cast<State>(value.get<int>());
    }
    // Everything unmatched lands here: 4, -1, 1.5, true, or a number written as a string such as
    // "1".
    throw ArgumentError(i, "a state: \"menu\", \"playing\", \"gameOver\" or \"win\"");
  }
};

// These strings are what scripts write. HeadlessHost::Run looks up every called name before the
// first frame and returns 2 for an unknown one, so renaming an entry stops the scripts that use
// it.
void AddGameFlowCalls(ScriptCalls& calls) {
  // The ScriptArg specialization for State has to stay above this call, since the template must be
  // specialized before its first use.
  AddCall(calls, "GameManager.GameState", [](GameManager& g, State s) { g.GameState(s); });
  // A member pointer brings its own parameter types, so changing a method's signature also changes
  // the arguments scripts must pass.
  AddCall(calls, "GameManager.InitializeGame", &GameManager::InitializeGame);
  AddCall(calls, "GameManager.ContinueGame", &GameManager::ContinueGame);
  AddCall(calls, "GameManager.Restart", &GameManager::Restart);
  AddCall(calls, "GameManager.IsPauded", &GameManager::IsPauded);
  AddCall(calls, "GameManager.PlayerScare", &GameManager::PlayerScare);
  AddCall(calls, "GameManager.DungeonDestroy", &GameManager::DungeonDestroy);
  AddCall(calls, "GameManager.DecreaseSpeed", &GameManager::DecreaseSpeed);
  AddCall(calls, "GameManager.OnNext", &GameManager::OnNext);
  AddCall(calls, "GameManager.OnPrevious", &GameManager::OnPrevious);
  AddCall(calls, "GameManager.OnPushAvatar", &GameManager::OnPushAvatar);
  AddCall(calls, "GameManager.OnPlayerGame", &GameManager::OnPlayerGame);
  AddCall(calls, "GameManager.OnDailyGame", &GameManager::OnDailyGame);
  AddCall(calls, "GameManager.Achievement", &GameManager::Achievement);
  AddCall(calls, "GameManager.addScore", &GameManager::addScore);
  AddCall(calls, "GameManager.addDistance", &GameManager::addDistance);
  AddCall(calls, "GameManager.AddDiamont", &GameManager::AddDiamont);
  AddCall(calls, "GameManager.AddHammer", &GameManager::AddHammer);
  AddCall(calls, "GameManager.AddBook", &GameManager::AddBook);
  AddCall(calls, "GameManager.AddCup", &GameManager::AddCup);
  AddCall(calls, "GameManager.SetSpeedCharacter", &GameManager::SetSpeedCharacter);
  AddCall(calls, "GameManager.AddSpeedCharacter", &GameManager::AddSpeedCharacter);
  AddCall(calls, "GameManager.ShildPlayer", &GameManager::ShildPlayer);
  AddCall(calls, "GameManager.GetObstacle", &GameManager::GetObstacle);
  // HeadlessHost::Apply logs a handler's result when it is not null, as the operation's name
  // followed by "returned" and the JSON.
  AddCall(calls, "GameManager.GetScore", &GameManager::GetScore);

  AddCall(calls, "CreatePlatforms.StarPlatforms", &CreatePlatforms::StarPlatforms);
  AddCall(calls, "CreatePlatforms.RestartPlataform", &CreatePlatforms::RestartPlataform);
  AddCall(calls, "CreatePlatforms.RemoveAllPlatforms", &CreatePlatforms::RemoveAllPlatforms);

  AddCall(calls, "Savadata.UseScore", &Savadata::UseScore);
  AddCall(calls, "Savadata.UseDiamont", &Savadata::UseDiamont);
  AddCall(calls, "Savadata.SetScore", &Savadata::SetScore);
  AddCall(calls, "Savadata.SetDiamont", &Savadata::SetDiamont);
}

}  // namespace hosts
