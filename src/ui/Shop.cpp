/*
 * Sells diamonds by two routes: PushCoin charges coins and grants at once, while PushDiamont
 * grants only when the rewarded ad reports success. Both refresh the HUD's labels after the totals
 * change. Each of the ad's three outcomes ends by showing the banner.
 */
#include "ui/Shop.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"
#include "ui/AdsCalls.h"
#include "ui/AudioCalls.h"
#include "ui/GUIMannager.h"
#include "ui/Localization.h"
#include "ui/effects/UI_Pong.h"

void Shop::Start() {
  const Localization& strings = world().Get<Localization>();
  if (engine::Text* t = txtValue.Get()) t->text = strings.Number(valueDiamont);
  // The amount follows an "x", so 5 diamonds read "x5".
  if (engine::Text* t = txtDiamont.Get()) t->text = std::string(1, 'x').append(strings.Number(diamonts));
}

void Shop::OnEnable() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->OpeningAction());
  // Both buttons are set as the panel opens, from whether an ad is ready and how many coins there
  // are then.
  if (engine::Button* b = btnVideo.Get()) b->interactable = ui_ads::ChecksRewardedAd();
  if (engine::Button* b = btnCoin.Get()) b->interactable = GameManager::Instance().GetScore() > valueDiamont;
}

void Shop::ClosePainel() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->ClosingAction());
}

void Shop::PushCoin() {
  Savadata& save = Savadata::Instance();
  // The charge comes first: when it is refused, no diamonds are given and no sound plays.
  if (!save.UseScore(valueDiamont)) return;
  ui_audio::Shot("Purchase");
  save.SetDiamont(10);  // a fixed 10, whatever the video offer gives
  GUIMannager::Instance().UpdateTexDiamont();
  GUIMannager::Instance().UpdateTexScore();
}

void Shop::PushDiamont() {
  // The ad answers later, when the shop may be gone. The callbacks hold a Ref and test it, rather
  // than a bare this.
  const engine::Ref<Shop> self(this);
  ui_ads::ShowRewardedAd([self] { if (self) self->Success(); }, [self] { if (self) self->Skip(); },
                         [self] { if (self) self->Failed(); });
}

void Shop::Success() {
  world().log().Info("Ganha prêmio");
  Savadata::Instance().SetDiamont(diamonts);
  GUIMannager::Instance().UpdateTexDiamont();
  ui_audio::Shot("diamont");
  ui_ads::ShowBanner();
}

void Shop::Skip() {
  world().log().Info("Ad skipped");
  ui_ads::ShowBanner();
}

void Shop::Failed() {
  world().log().Info("Ad failed to load");
  ui_ads::ShowBanner();
}
