#include "ui/GUIMannager.h"

#include "engine/core/GameObject.h"

void GUIMannager::PainelGameOver() {}
void GUIMannager::PainelLoadind() {}
void GUIMannager::UpdateContinue() {}
void GUIMannager::ShowDiamont() {}
void GUIMannager::ShowHammer() {}
void GUIMannager::ShowBook() {}
void GUIMannager::ShowCup() {}

void GUIMannager::ShowBarSpeed() {
  if (engine::GameObject* bar = pl_barSpeed.Get()) bar->SetActive(true);
}

void GUIMannager::ShowBarShiel() {
  if (engine::GameObject* bar = pl_barShield.Get()) bar->SetActive(true);
}

void GUIMannager::InfoAvatar(const std::string& name, int value, bool push) {
  avatarName = name;
  avatarValue = value;
  avatarPush = push;
}

void GUIMannager::UpdateTexScore() {}
