#include "services/AdsManager.h"

void AdsManager::Awake() { instance = this; }

// The advertising service comes later; until then there is never an interstitial ready, which
// the game already treats as "show nothing".
void AdsManager::ShowStandardAd() { ++interstitialRequests; }
