#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdListener.h"
#include "engine/services/AdService.h"
#include "engine/services/LocalServiceOptions.h"
#include "engine/services/ServiceMailbox.h"

namespace engine {

class Log;

// The advertising service played out on this machine: placements load after a short delay,
// a full-screen advert runs its time on screen, and the banner is a strip the game's own
// screens draw. Its screen controls (close, skip) and the QA calls end a show the way a
// player's tap or a broken network would.
class LocalAdService final : public AdService {
 public:
  enum class Kind { Interstitial, Rewarded, Banner };
  struct Placement {
    std::string name;
    Kind kind;
    bool ready = false;
    bool loading = false;
    double readyAt = 0;
    int shows = 0;  // shows started since the game did
  };

  static constexpr double kLoadSeconds = 1.0;
  static constexpr double kInterstitialSeconds = 5.0;
  static constexpr double kCloseAfterSeconds = 2.0;
  static constexpr double kRewardedSeconds = 5.0;

  explicit LocalAdService(Log& log);

  // The placements of the game's account: "video", "rewardedVideo", "bannerPlacement".
  void AddPlacement(std::string name, Kind kind);
  void SetMode(AdQaMode m) { mode = m; }
  AdQaMode qaMode() const { return mode; }

  void Initialize(std::string_view gameId, bool testMode) override;
  void AddListener(AdListener& listener) override;
  void RemoveListener(AdListener& listener) override;
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement) override;
  void SetBannerPosition(BannerPosition position) override { bannerAt = position; }
  void ShowBanner(std::string_view placement) override;
  void HideBanner() override { bannerShown = false; }
  void Pump(double realSeconds) override;

  // What the screen shows.
  bool initialized() const { return isInitialized; }
  const std::string& gameId() const { return id; }
  bool testMode() const { return isTestMode; }
  bool bannerVisible() const { return bannerShown; }
  BannerPosition bannerPosition() const { return bannerAt; }
  int bannerCreative() const { return creative; }  // which of the game's own offers the strip shows
  const Placement* showing() const;
  double showElapsed() const { return elapsed; }
  double showLength() const;
  bool closeAvailable() const;  // the interstitial's close control is up
  bool skipAvailable() const;   // the rewarded video's skip control is up
  const std::vector<Placement>& placements() const { return list; }
  const Placement* Find(std::string_view name) const;

  // The screen's controls: the interstitial's close and the rewarded video's skip; false when
  // the control is not up.
  bool Close();
  bool Skip();
  // QA: ends the show on screen now, as watched to the end, skipped or failed; false when no
  // advert is showing.
  bool FinishNow() { return End(ShowResult::Finished); }
  bool SkipNow() { return End(ShowResult::Skipped); }
  bool FailNow() { return End(ShowResult::Failed); }

 private:
  Placement* FindMutable(std::string_view name);
  void StartLoading(Placement& p);
  bool End(ShowResult result);
  void NotifyReady(const std::string& placement);
  void NotifyStart(const std::string& placement);
  void NotifyFinish(const std::string& placement, ShowResult result);
  void NotifyError(const std::string& message);

  Log& log;
  ServiceMailbox mailbox;
  std::vector<Placement> list;
  std::vector<AdListener*> listeners;
  AdQaMode mode = AdQaMode::Normal;
  bool isInitialized = false;
  bool isTestMode = false;
  std::string id;
  bool bannerShown = false;
  BannerPosition bannerAt = BannerPosition::BottomCenter;
  int creative = 0;
  int current = -1;  // the placement on screen, by index
  double elapsed = 0;
  bool skipPending = false;
};

}  // namespace engine
