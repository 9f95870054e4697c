#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The advertising manager. For now only the interstitial call exists, and it shows nothing.
class AdsManager : public engine::Component {
 public:
  static inline engine::Ref<AdsManager> instance;

  // To come: shows the interstitial placement "video" when the service has one ready.
  void ShowStandardAd();
  int interstitialRequests = 0;

  void Awake() override;
};
