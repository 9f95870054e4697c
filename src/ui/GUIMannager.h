#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The one controller of the game's screen: the top-level panels and the few widgets other
// parts of the game update. It puts the screen into its start state (the loading panel
// alone), hands the end of a run to the HUD's sequencer, pops the HUD's pickup icons, opens
// the power-up bars and the pause panel, and shows the avatar on view. Every field is set by
// the scene.
class GUIMannager : public Singleton<GUIMannager> {
 public:
  engine::Ref<engine::GameObject> pl_loading;
  engine::Ref<engine::GameObject> pl_menu;
  engine::Ref<engine::GameObject> pl_game;
  engine::Ref<engine::GameObject> pl_gameOver;
  engine::Ref<engine::GameObject> pl_barSpeed;
  engine::Ref<engine::GameObject> pl_barShield;
  engine::Ref<engine::GameObject> pl_paude;
  engine::Ref<engine::GameObject> pl_tutor;
  engine::Ref<engine::Text> txtScore;
  engine::Ref<engine::Text> txtDiamont;
  engine::Ref<engine::GameObject> icon_Diamont;
  engine::Ref<engine::GameObject> icon_Hammer;
  engine::Ref<engine::GameObject> icon_Book;
  engine::Ref<engine::GameObject> icon_Cup;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtValue;
  engine::Ref<engine::GameObject> iconLock;
  engine::Ref<engine::Button> btnPush;
  engine::Ref<engine::Button> btnPlay;

  void Start() override;

  // The start state, then the loading screen fading in, then the stored totals.
  void PainelLoadind();
  void SettingPainels();
  // A continue hides both power-up bars, without their end calls.
  void UpdateContinue();
  void UpdateTexScore();
  void UpdateTexDiamont();
  // The avatar on view: its name; with push (not owned) its price, the buy button (usable
  // only below the stored coins) and the lock; otherwise the play button.
  void InfoAvatar(const std::string& name, int value, bool push);
  // The HUD plays its exit effects and its sequencer opens the game-over panel 0.6 s later.
  void PainelGameOver();
  // Each pops its pickup's icon for a second, unless it already shows.
  void ShowDiamont();
  void ShowHammer();
  void ShowBook();
  void ShowCup();
  // Opens a power-up's bar with a fresh countdown, or refills it when it already shows.
  void ShowBarSpeed();
  void ShowBarShiel();
  // During a run: mutes the music and opens the pause panel; with it open, the mute only.
  void ShowPause();

 private:
  engine::Routine Icone(engine::Ref<engine::GameObject> obj);
  void Pop(engine::GameObject* icon, engine::GameObject* a, engine::GameObject* b, engine::GameObject* c);
};
