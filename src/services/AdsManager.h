#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdListener.h"

namespace engine {
class AdService;
}

// Connects the game to the advertising service: the banner, the interstitial between runs and
// the rewarded videos. The panels call its static operations; the service's notice that a
// rewarded video ended reaches the callbacks of the latest request.
class AdsManager : public engine::Component, public engine::AdListener {
 public:
  static inline engine::Ref<AdsManager> instance;

  // the game's identifier at the advertising service, an account setting fixed at build time
  static const std::string storeID;
  static inline const std::string videoID = "video";
  static inline const std::string rewardedID = "rewardedVideo";
  static inline const std::string bannerID = "bannerPlacement";
  static inline bool testMode = false;

  // the outcome handlers of the latest rewarded request; they stay until the next one
  std::function<void()> adSuccess;
  std::function<void()> adSkipped;
  std::function<void()> adFailed;

  static bool ChecksRewardedAd();
  static void ShowStandardAd();
  static void ShowBanner();
  static void HideBanner();
  static void ShowRewardedAd(std::function<void()> success, std::function<void()> skipped, std::function<void()> failed);

  void Awake() override;
  void OnDestroy() override;

  void OnAdReady(std::string_view placement) override;
  void OnAdError(std::string_view message) override;
  void OnAdStart(std::string_view placement) override;
  void OnAdFinish(std::string_view placement, engine::ShowResult result) override;

 private:
  static engine::AdService* Service();
  engine::Routine ShowBannerWhenReady();
  bool listening = false;
};
