#include "services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/AdService.h"
#include "engine/services/PlatformServices.h"

#ifndef BRIMVAULT_AD_STORE_ID
#define BRIMVAULT_AD_STORE_ID "4213567"
#endif
const std::string AdsManager::storeID = BRIMVAULT_AD_STORE_ID;

void AdsManager::Awake() {
  if (AdsManager* other = instance.Get(); other && other != this && &other->world() == &world()) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
  engine::AdService& ads = world().Get<engine::PlatformServices>().ads();
  ads.AddListener(*this);
  listening = true;
  ads.Initialize(storeID, testMode);
}

void AdsManager::OnDestroy() {
  if (!listening) return;
  if (auto* services = world().Find<engine::PlatformServices>()) services->ads().RemoveListener(*this);
  listening = false;
}

engine::AdService* AdsManager::Service() {
  AdsManager* self = instance.Get();
  return self ? &self->world().Get<engine::PlatformServices>().ads() : nullptr;
}

bool AdsManager::ChecksRewardedAd() {
  engine::AdService* ads = Service();
  return ads && ads->IsReady(rewardedID);
}

void AdsManager::ShowStandardAd() {
  engine::AdService* ads = Service();
  if (!ads || !ads->IsReady(videoID)) return;
  ads->HideBanner();
  ads->Show(videoID);
}

void AdsManager::ShowBanner() {
  // one more routine per call; each tries until the banner is ready, without a limit
  if (AdsManager* self = instance.Get()) self->StartRoutine(self->ShowBannerWhenReady());
}

engine::Routine AdsManager::ShowBannerWhenReady() {
  while (true) {
    engine::AdService& ads = world().Get<engine::PlatformServices>().ads();
    if (ads.IsReady(bannerID)) {
      ads.SetBannerPosition(engine::BannerPosition::BottomCenter);
      ads.ShowBanner(bannerID);
      world().log().Info("Show banner");
      co_return;
    }
    co_await engine::Seconds(0.5);
  }
}

void AdsManager::HideBanner() {
  if (engine::AdService* ads = Service()) ads->HideBanner();
}

void AdsManager::ShowRewardedAd(std::function<void()> success, std::function<void()> skipped,
                                std::function<void()> failed) {
  AdsManager* self = instance.Get();
  if (!self) return;
  self->adSuccess = std::move(success);
  self->adSkipped = std::move(skipped);
  self->adFailed = std::move(failed);
  engine::AdService& ads = self->world().Get<engine::PlatformServices>().ads();
  if (!ads.IsReady(rewardedID)) return;
  ads.HideBanner();
  ads.Show(rewardedID);
}

// Only the end of a show matters to the game; readiness is asked for when needed and errors
// reach a rewarded caller as a failed show.
void AdsManager::OnAdReady(std::string_view) {}
void AdsManager::OnAdError(std::string_view) {}
void AdsManager::OnAdStart(std::string_view) {}

void AdsManager::OnAdFinish(std::string_view placement, engine::ShowResult result) {
  if (placement != rewardedID) return;  // an interstitial's end changes nothing
  // a handler may start the next request, which replaces these; call the one picked now
  std::function<void()> handler;
  switch (result) {
    case engine::ShowResult::Finished: handler = adSuccess; break;
    case engine::ShowResult::Skipped: handler = adSkipped; break;
    case engine::ShowResult::Failed: handler = adFailed; break;
  }
  if (handler) handler();
}
