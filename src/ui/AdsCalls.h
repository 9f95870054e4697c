#pragma once
#include <functional>

// What the screens ask of the advertising manager, in one place.
namespace ui_ads {

bool ChecksRewardedAd();
void ShowRewardedAd(std::function<void()> success, std::function<void()> skipped, std::function<void()> failed);
void ShowBanner();

}  // namespace ui_ads
