#include "ui/AdsCalls.h"

#include "services/AdsManager.h"

// The rewarded videos and the banner come with the advertising work; until AdsManager has
// these operations no video is ready (so the video offers stay disabled) and no banner shows.
namespace {

template <class A>
bool Ready() {
  if constexpr (requires { A::ChecksRewardedAd(); }) return A::ChecksRewardedAd();
  else return false;
}
template <class A>
void Show(std::function<void()> s, std::function<void()> k, std::function<void()> f) {
  if constexpr (requires { A::ShowRewardedAd(s, k, f); }) A::ShowRewardedAd(std::move(s), std::move(k), std::move(f));
}
template <class A>
void Banner() {
  if constexpr (requires { A::ShowBanner(); }) A::ShowBanner();
}

}  // namespace

namespace ui_ads {

bool ChecksRewardedAd() { return Ready<AdsManager>(); }
void ShowRewardedAd(std::function<void()> success, std::function<void()> skipped, std::function<void()> failed) {
  Show<AdsManager>(std::move(success), std::move(skipped), std::move(failed));
}
void ShowBanner() { Banner<AdsManager>(); }

}  // namespace ui_ads
