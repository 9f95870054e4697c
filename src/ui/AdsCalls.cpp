/*
 * Forwards the screens' advertising calls to AdsManager's static functions, moving the three
 * callbacks along without adding logic of its own.
 */
#include "ui/AdsCalls.h"

#include "services/AdsManager.h"

namespace ui_ads {

bool ChecksRewardedAd() { return AdsManager::ChecksRewardedAd(); }
void ShowRewardedAd(std::function<void()> success, std::function<void()> skipped, std::function<void()> failed) {
  AdsManager::ShowRewardedAd(std::move(success), std::move(skipped), std::move(failed));
}
void ShowBanner() { AdsManager::ShowBanner(); }

}  // namespace ui_ads
