#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/LocalGamesService.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class LocalAdService;
class LocalReviewService;
class RectTransform;
class Text;
}  // namespace engine

// What the local outside services put on screen, over the game: the banner strip, the
// interstitial and the rewarded video, the games service's achievements and leaderboard
// screens and its unlock toast, and the store's review card. Each frame it shows what the
// services say is up; its controls act on the services, as a real SDK's own screens do.
class ServicesScreens : public engine::Component {
 public:
  // a toast allocates nothing: its id, the key of its name and the name have their room
  // (a name longer than kToastTextRoom grows the room once), the name's label too (content)
  static constexpr size_t kToastTextRoom = 96;
  ServicesScreens() {
    toastId.reserve(engine::LocalGamesService::kToastIdRoom);
    toastKey.reserve(engine::LocalGamesService::kToastIdRoom + 16);
    toastText.reserve(kToastTextRoom);
  }
  // ---- set by the content that builds the screens ----
  engine::Ref<engine::GameObject> banner;
  std::array<engine::Ref<engine::GameObject>, 2> bannerCreatives;  // the shop's offer, the avatars'
  engine::Ref<engine::GameObject> interstitial;
  engine::Ref<engine::Text> interstitialCountdown;
  engine::Ref<engine::GameObject> interstitialClose;
  engine::Ref<engine::GameObject> rewarded;
  engine::Ref<engine::RectTransform> rewardedFill;
  engine::Ref<engine::Text> rewardedSeconds;
  engine::Ref<engine::RectTransform> rewardedGem;  // pulses while the video plays

  engine::Ref<engine::GameObject> achievementsScreen;
  engine::Ref<engine::Text> achievementsCount;
  struct AchievementRow {
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::GameObject> progress;  // the bar of an incremental one
    engine::Ref<engine::RectTransform> progressFill;
    float nameSize = 0, descriptionSize = 0;  // as designed, before a long text is set smaller
  };
  std::vector<AchievementRow> achievementRows;

  engine::Ref<engine::GameObject> leaderboardScreen;
  engine::Ref<engine::Text> leaderboardTitle;
  engine::Ref<engine::GameObject> leaderboardEmpty;
  engine::Ref<engine::Text> leaderboardEmptyText;
  // the boards' tabs along the screen's foot, one a board, the open one lit
  struct BoardTab {
    std::string board;  // its id at the games service
    engine::Ref<engine::Image> face;
  };
  std::vector<BoardTab> boardTabs;
  struct ScoreRow {
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> date;
  };
  std::vector<ScoreRow> scoreRows;

  engine::Ref<engine::RectTransform> toast;
  engine::Ref<engine::Text> toastName;
  engine::Ref<engine::Image> toastIcon;

  engine::Ref<engine::GameObject> reviewCard;
  std::array<engine::Ref<engine::Text>, 5> reviewStars;
  engine::Ref<engine::Button> reviewSubmit;

  // ---- what the controls do ----
  void CloseInterstitial();
  void SkipVideo();
  void Back();
  // a tab of the leaderboard screen: the service's screen turns to that board
  void ShowBoard(const std::string& board);
  void ChooseStars(int stars);
  void SubmitReview();
  void ReviewNotNow();

  int chosenStars() const { return stars; }
  bool toastShowing() const { return toastTime >= 0; }
  const std::string& toastAchievement() const { return toastId; }

  static constexpr float kToastIn = 0.35f, kToastStay = 2.6f, kToastOut = 0.35f;
  static constexpr float kPopSeconds = 0.22f;
  static constexpr float kToastMargin = 36;  // below the screen's top edge when it rests

  void Update() override;

 private:
  engine::LocalAdService* Ads();
  engine::LocalGamesService* Games();
  engine::LocalReviewService* Review();
  void ShowAds(engine::LocalAdService* ads, float dt);
  void ShowGames(engine::LocalGamesService* games, float dt);
  void ShowReview(engine::LocalReviewService* review, float dt);
  void FillAchievements(engine::LocalGamesService& games);
  void FillLeaderboard(engine::LocalGamesService& games);
  void RunToast(engine::LocalGamesService* games, float dt);
  // fades a panel in over kPopSeconds from when it was last shown; false while hidden
  void Pop(engine::GameObject* panel, bool up, float& shownFor, float dt);

  float interstitialFor = -1, rewardedFor = -1, achievementsFor = -1, leaderboardFor = -1, reviewFor = -1;
  int shownCountdown = -1;
  int shownSeconds = -1;
  float pulse = 0;
  int stars = 0;
  std::string filledBoard;  // the board the leaderboard screen shows
  float toastTime = -1;
  std::string toastId;
  std::string toastKey, toastText;
};

