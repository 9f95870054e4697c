#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/Singleton.h"

namespace engine {
class GameObject;
}

// The screen's panels and HUD. For now it holds only the operations the game flow calls; the
// panels, their effects and the labels come with the interface work, and each operation below
// says what it will do then.
class GUIMannager : public Singleton<GUIMannager> {
 public:
  engine::Ref<engine::GameObject> pl_tutor;     // designer-set: the tutorial panel
  engine::Ref<engine::GameObject> pl_barSpeed;  // designer-set: the speed boost's timer bar
  engine::Ref<engine::GameObject> pl_barShield; // designer-set: the shield's timer bar

  // What the avatar panel was last asked to show.
  std::string avatarName;
  int avatarValue = 0;
  bool avatarPush = false;

  // To come: the HUD's exit effects, then the sequencer opens the game-over panel.
  void PainelGameOver();
  // To come: the loading panel alone, whose loading screen ends in the menu.
  void PainelLoadind();
  // To come: hides the speed and shield timer bars.
  void UpdateContinue();
  // To come: each pops its item's icon in the HUD (nothing while it already shows).
  void ShowDiamont();
  void ShowHammer();
  void ShowBook();
  void ShowCup();
  // Shows the speed bar. To come: its countdown, whose end calls DecreaseSpeed.
  void ShowBarSpeed();
  // Shows the shield bar. To come: its countdown (refilled when the bar already shows), whose
  // end turns the shield off again with ShildPlayer(true).
  void ShowBarShiel();
  // The avatar panel's name and price; push shows the buy button and the lock instead of play.
  // To come: the labels and buttons themselves.
  void InfoAvatar(const std::string& name, int value, bool push);
  // To come: the menu's coin label shows the stored coins.
  void UpdateTexScore();
};
