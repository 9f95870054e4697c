#pragma once
#include <string_view>

namespace engine {

class AdListener;

enum class BannerPosition { BottomCenter, TopCenter };

// The advertising service: placements that load, can be asked whether they are ready, and are
// shown full-screen, plus one banner strip. A phone port puts the vendor's SDK behind this.
class AdService {
 public:
  virtual ~AdService() = default;

  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual void AddListener(AdListener& listener) = 0;
  // Not a vendor call: a listener that goes away must never be called again.
  virtual void RemoveListener(AdListener& listener) = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  virtual void Show(std::string_view placement) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view placement) = 0;
  // Hides the banner and keeps it loaded.
  virtual void HideBanner() = 0;

  // Hands the answers that are due to their listeners, on the main thread, once a frame.
  virtual void Pump(double realSeconds) = 0;
};

}  // namespace engine
