/*
 * Switches the game's panels, bars and pop-up icons and fills in their texts. Start leaves only
 * the loading panel up and begins its fade; later calls react to single events. Objects are held
 * by references that may be empty, and a missing one is passed over. An object's own active flag
 * often serves as the state: it decides whether a bar starts or restarts, whether a pop is ignored
 * and whether pause opens.
 */
#include "ui/GUIMannager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"
#include "ui/AudioCalls.h"
#include "ui/Loading.h"
#include "ui/Localization.h"
#include "ui/LocalizedText.h"
#include "ui/LockIcon.h"
#include "ui/ShildProgressbar.h"
#include "ui/SpeedProgressbar.h"
#include "ui/effects/UI_Controle.h"
#include "ui/effects/UI_Pong.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// A missing object counts as hidden.
bool ActiveSelf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o && o->activeSelf();
}

}  // namespace

void GUIMannager::Start() { PainelLoadind(); }

void GUIMannager::PainelLoadind() {
  // The panels are set first, so the loading object is already active when its fade starts.
  SettingPainels();
  if (engine::GameObject* loading = pl_loading.Get())
    if (Loading* l = loading->GetComponent<Loading>()) l->StartLoadindFadeIn();
  UpdateTexScore();
  UpdateTexDiamont();
}

void GUIMannager::SettingPainels() {
  SetActive(pl_loading, true);
  for (auto* panel : {&pl_menu, &pl_game, &pl_gameOver, &pl_barSpeed, &pl_barShield, &pl_paude, &pl_tutor, &iconLock,
                      &icon_Diamont, &icon_Hammer, &icon_Book, &icon_Cup})
    SetActive(*panel, false);
}

// With both bars hidden, the next ShowBarSpeed or ShowBarShiel starts its bar anew instead of
// restarting it.
void GUIMannager::UpdateContinue() {
  SetActive(pl_barSpeed, false);
  SetActive(pl_barShield, false);
}

void GUIMannager::UpdateTexScore() {
  if (engine::Text* t = txtScore.Get()) t->text = world().Get<Localization>().Number(GameManager::Instance().GetScore());
}

void GUIMannager::UpdateTexDiamont() {
  if (engine::Text* t = txtDiamont.Get()) t->text = world().Get<Localization>().Number(Savadata::Instance().GetDiamont());
}

void GUIMannager::InfoAvatar(const std::string& name, int value, bool push) {
  if (engine::Text* t = txtName.Get()) {
    // the avatar's name in the language in use, kept up as the language changes
    const Localization& strings = world().Get<Localization>();
    // A name such as "Rex" is looked up as "avatarRex"; without that entry the bare name is used.
    const std::string key = "avatar" + name;
    if (auto* said = t->gameObject().GetComponent<LocalizedText>()) {
      said->key = strings.Has(key) ? key : name;
      said->Refresh();
    } else {
      t->text = strings.Has(key) ? std::string(strings.Text(key)) : name;
    }
  }
  engine::Button* buy = btnPush.Get();
  engine::Button* play = btnPlay.Get();
  // With push set, the avatar is offered for sale: price, buy button and lock replace the play
  // button.
  if (push) {
    if (engine::Text* t = txtValue.Get()) t->text = world().Get<Localization>().Number(value);
    if (buy) buy->gameObject().SetActive(true);
    if (play) play->gameObject().SetActive(false);
    SetActive(iconLock, true);
    // a price equal to the stored coins leaves the buy button disabled
    if (buy) buy->interactable = value < GameManager::Instance().GetScore();
  } else {
    if (play) play->gameObject().SetActive(true);
    if (buy) buy->gameObject().SetActive(false);
    // The lock is not hidden directly but leaves through its badge's Out, and only if it is on
    // show.
    if (engine::GameObject* lock = iconLock.Get(); lock && lock->activeInHierarchy())
      if (LockIcon* badge = lock->GetComponent<LockIcon>()) badge->Out();
  }
}

// Shows no panel itself: it sets off the sequencer on the game panel.
void GUIMannager::PainelGameOver() {
  if (engine::GameObject* hud = pl_game.Get())
    if (UI_Controle* sequencer = hud->GetComponent<UI_Controle>()) sequencer->BTNExecutar();
}

void GUIMannager::Pop(engine::GameObject* icon, engine::GameObject* a, engine::GameObject* b, engine::GameObject* c) {
  if (!icon || icon->activeSelf()) return;  // a pop under way is neither restarted nor lengthened
  for (engine::GameObject* other : {a, b, c})
    if (other) other->SetActive(false);
  StartRoutine(Icone(icon));
}

// The diamond pop clears the three other icons, while the other pops pass null in the last place
// and leave a diamond on show alone.
void GUIMannager::ShowDiamont() { Pop(icon_Diamont.Get(), icon_Hammer.Get(), icon_Cup.Get(), icon_Book.Get()); }
void GUIMannager::ShowHammer() { Pop(icon_Hammer.Get(), icon_Book.Get(), icon_Cup.Get(), nullptr); }
void GUIMannager::ShowBook() { Pop(icon_Book.Get(), icon_Hammer.Get(), icon_Cup.Get(), nullptr); }
void GUIMannager::ShowCup() { Pop(icon_Cup.Get(), icon_Hammer.Get(), icon_Book.Get(), nullptr); }

// The reference is taken by value, so the routine keeps its own across the wait.
engine::Routine GUIMannager::Icone(engine::Ref<engine::GameObject> obj) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(true);
  UI_Pong* pong = obj ? obj->GetComponent<UI_Pong>() : nullptr;
  // The plain pointer is used only before the wait. Afterwards the effect is fetched again through
  // this reference, since the icon may be gone by then.
  engine::Ref<UI_Pong> effect(pong);
  // the pops belong to this manager, so hiding the icon does not cut one short
  if (pong) StartRoutine(pong->OpeningAction());
  // The opening is started but not awaited, so this second counts from its beginning.
  co_await engine::Seconds(1);
  if (UI_Pong* p = effect.Get()) StartRoutine(p->ClosingAction());
}

void GUIMannager::ShowBarSpeed() {
  engine::GameObject* bar = pl_barSpeed.Get();
  if (!bar) return;
  SpeedProgressbar* progress = bar->GetComponent<SpeedProgressbar>();
  // A bar already up is restarted in place, so a second pick-up renews the running bar.
  if (bar->activeSelf()) {
    if (progress) progress->RestartProgressBar();
    return;
  }
  bar->SetActive(true);
  if (progress) progress->UpdateProgressBar();
}

void GUIMannager::ShowBarShiel() {
  engine::GameObject* bar = pl_barShield.Get();
  if (!bar) return;
  ShildProgressbar* progress = bar->GetComponent<ShildProgressbar>();
  if (bar->activeSelf()) {
    if (progress) progress->RestartProgress();
    return;
  }
  // The bar is switched on before its progress starts, as in ShowBarSpeed.
  bar->SetActive(true);
  if (progress) progress->UpdateProgress();
}

void GUIMannager::ShowPause() {
  // Opens only during play. With the panel closed in any other state nothing happens, so the mute
  // toggle is not flipped out of its pairs.
  if (!ActiveSelf(pl_paude) && GameManager::Instance().Stategame() == State::playing) {
    ui_audio::MuteButton();
    SetActive(pl_paude, true);
  } else if (ActiveSelf(pl_paude)) {
    // A call while the panel is up gives the second half of the mute pair and leaves the panel's
    // active flag alone.
    ui_audio::MuteButton();
  }
}
