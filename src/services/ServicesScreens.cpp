/*
 * Shows the screens of the local ad, games and review services by asking each of them every frame
 * what is up. The button handlers only pass a wish to a service or set the chosen stars; the
 * panels follow in the next Update. Pop drives the full panels through one timer each, negative
 * while the panel is down, and ShowGames reads those timers to tell when a list must be filled. A
 * service that is not there counts as showing nothing, so its panels are hidden.
 */
#include "services/ServicesScreens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconShape.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiColor.h"
#include "ui/Localization.h"
#include "ui/LocalizedText.h"

namespace {

// Called every frame for most panels, so it acts only on a real change of state; a null object is
// passed over.
void SetActive(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
// assigns only a changed text, so a steady screen allocates nothing
void SetText(engine::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}
// the service's own text of an achievement or board, in the language in use when the game's
// table has it ("achievement_book.name")
void ServiceTextInto(const Localization& strings, const std::string& id, std::string_view field,
                     const std::string& fallback, std::string& key, std::string& out) {
  // key and out are the caller's own strings, assigned in place so that their storage can be used
  // again; RunToast passes members for this.
  key.assign(id);
  key += '.';
  key += field;
  if (strings.Has(key)) out.assign(strings.Text(key));
  else out.assign(fallback);
}
std::string ServiceText(const Localization& strings, const std::string& id, std::string_view field,
                        const std::string& fallback) {
  std::string key, out;
  ServiceTextInto(strings, id, field, fallback, key, out);
  return out;
}
// Has a label show the string table's text of a key: one that follows the language in use
// is turned to that key, so that showing it again or a change of language keeps it.
void Say(const Localization& strings, engine::Text* label, const std::string& key) {
  if (!label) return;
  if (auto* said = label->gameObject().GetComponent<LocalizedText>()) {
    if (said->key != key) said->key = key;
    said->Refresh();
    return;
  }
  SetText(label, std::string(strings.Text(key)));
}
// Gives a one-line label the room from its left edge to right, setting its text smaller (to
// three quarters of its designed size at the least) when it would run past.
void FitRoom(engine::GlyphAtlas& atlas, engine::Text* label, float& designed, float right) {
  if (!label) return;
  auto* rect = label->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // The designed size is noted on the first call and kept by the caller. Later calls measure from
  // it, so a label that was shrunk once does not shrink further with each filling and can grow
  // back.
  if (designed <= 0) designed = label->fontSize;
  const float room = std::max(1.0f, right - rect->anchoredPosition.x);
  rect->sizeDelta.x = room;
  const float width = engine::TextLayout::Width(atlas, label->text, label->face, static_cast<int>(designed));
  // With a designed size of 20 and a room of 180, a text 200 wide gets 20 * 0.9 = 18. One 300 wide
  // would need 12 but stops at 15, three quarters, and still runs past the room.
  label->fontSize = width > room ? std::floor(designed * std::max(0.75f, room / width)) : designed;
}
// Smoothstep: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, level at both ends. The clamp lets callers
// pass times from before the start or after the end, which RunToast relies on.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

const engine::Vec4 kGold = engine::Rgb(0xffd25e);
const engine::Vec4 kInk = engine::Rgb(0xfff6e5);
const engine::Vec4 kDim = engine::Rgb(0x8f86a6);
const engine::Vec4 kUnlockedFace = engine::Rgb(0x2a2040, 0.92f);
const engine::Vec4 kLockedFace = engine::Rgb(0x141024, 0.75f);
const engine::Vec4 kTabOpen = engine::Rgb(0xc9822a);
const engine::Vec4 kTabShut = engine::Rgb(0x2a2040, 0.92f);

}  // namespace

engine::LocalAdService* ServicesScreens::Ads() { return world().Get<engine::PlatformServices>().localAds(); }
engine::LocalGamesService* ServicesScreens::Games() { return world().Get<engine::PlatformServices>().localGames(); }
engine::LocalReviewService* ServicesScreens::Review() { return world().Get<engine::PlatformServices>().localReview(); }

void ServicesScreens::CloseInterstitial() {
  if (engine::LocalAdService* ads = Ads()) ads->Close();
}
void ServicesScreens::SkipVideo() {
  if (engine::LocalAdService* ads = Ads()) ads->Skip();
}
void ServicesScreens::Back() {
  if (engine::LocalGamesService* games = Games()) games->CloseScreen();
}
void ServicesScreens::ShowBoard(const std::string& board) {
  if (engine::LocalGamesService* games = Games()) games->ShowLeaderboardUI(board);
}
void ServicesScreens::ChooseStars(int n) { stars = std::clamp(n, 0, 5); }
void ServicesScreens::SubmitReview() {
  engine::LocalReviewService* review = Review();
  // The choice is cleared only when the service takes the rating; a refused one leaves the stars
  // as they were.
  if (review && stars > 0 && review->Rate(stars)) stars = 0;
}
void ServicesScreens::ReviewNotNow() {
  if (engine::LocalReviewService* review = Review(); review && review->NotNow()) stars = 0;
}

void ServicesScreens::Pop(engine::GameObject* panel, bool up, float& shownFor, float dt) {
  if (!panel) return;
  if (!up) {
    shownFor = -1;
    SetActive(panel, false);
    return;
  }
  // The first frame up starts at 0 whatever dt is, so the panel begins clear and at 0.94 of its
  // size. Halfway through kPopSeconds it has alpha 0.5 and scale 0.97.
  shownFor = shownFor < 0 ? 0 : shownFor + dt;
  SetActive(panel, true);
  const float t = Smooth(shownFor / kPopSeconds);
  if (auto* group = panel->GetComponent<engine::CanvasGroup>()) group->alpha = t;
  const float s = 0.94f + 0.06f * t;
  panel->transform().SetLocalScale({s, s, 1});
}

void ServicesScreens::Update() {
  // the services run on the wall clock, and so do their screens
  const float dt = world().clock().unscaledDeltaTime();
  ShowAds(Ads(), dt);
  ShowGames(Games(), dt);
  ShowReview(Review(), dt);
}

void ServicesScreens::ShowAds(engine::LocalAdService* ads, float dt) {
  const engine::LocalAdService::Placement* on = ads ? ads->showing() : nullptr;
  const bool isInterstitial = on && on->kind == engine::LocalAdService::Kind::Interstitial;
  const bool isRewarded = on && on->kind == engine::LocalAdService::Kind::Rewarded;

  // The banner gives way while an interstitial or a rewarded video is showing, and returns by
  // itself afterwards if the service still has it visible.
  const bool bannerUp = ads && ads->bannerVisible() && !on;
  SetActive(banner.Get(), bannerUp);
  // The creative's number is taken modulo 2, so number 5 shows entry 1 and any entries after the
  // second stay hidden.
  if (bannerUp)
    for (size_t i = 0; i < bannerCreatives.size(); ++i)
      SetActive(bannerCreatives[i].Get(), static_cast<int>(i) == ads->bannerCreative() % 2);

  Pop(interstitial.Get(), isInterstitial, interstitialFor, dt);
  if (isInterstitial) {
    // Rounds up so that 2.3 seconds left reads 3. The small amount taken off keeps a rounding
    // error just above a whole number, such as 3.0000001, from reading 4.
    const int left = static_cast<int>(std::ceil(ads->showLength() - ads->showElapsed() - 1e-6));
    if (left != shownCountdown) {
      shownCountdown = left;
      SetText(interstitialCountdown.Get(), std::to_string(std::max(left, 0)));
    }
    SetActive(interstitialClose.Get(), ads->closeAvailable());
  } else {
    // Back to a value that the start of a countdown does not have, so the next interstitial writes
    // its text even when it begins at the same number.
    shownCountdown = -1;
  }

  Pop(rewarded.Get(), isRewarded, rewardedFor, dt);
  if (isRewarded) {
    // The share played becomes the fill's right anchor: 15 of 30 seconds sets 0.5, half of its
    // parent's width.
    const float done = static_cast<float>(std::clamp(ads->showElapsed() / ads->showLength(), 0.0, 1.0));
    if (engine::RectTransform* fill = rewardedFill.Get()) fill->anchorMax.x = done;
    const int left = static_cast<int>(std::ceil(ads->showLength() - ads->showElapsed() - 1e-6));
    if (left != shownSeconds) {
      shownSeconds = left;
      SetText(rewardedSeconds.Get(), world().Get<Localization>().Format("rewardIn", {std::max(left, 0)}));
    }
    pulse += dt;
    if (engine::RectTransform* gem = rewardedGem.Get()) {
      // Swings between 0.94 and 1.06 of full size, one beat in about 1.6 seconds (2 pi / 4).
      const float s = 1.0f + 0.06f * std::sin(pulse * 4.0f);
      gem->transform().SetLocalScale({s, s, 1});
    }
  } else {
    shownSeconds = -1;
    pulse = 0;
  }
}

void ServicesScreens::ShowGames(engine::LocalGamesService* games, float dt) {
  using Screen = engine::LocalGamesService::Screen;
  const Screen screen = games ? games->screen() : Screen::None;
  // Both opening tests must come before the Pop calls, which move a timer from -1 to 0 and so end
  // the sign that a screen has just opened.
  const bool achievementsOpening = screen == Screen::Achievements && achievementsFor < 0;
  // a tab turns the open screen to another board: it is filled anew, and does not pop again
  const bool leaderboardOpening =
      screen == Screen::Leaderboard && (leaderboardFor < 0 || games->screenLeaderboard() != filledBoard);
  // Filling comes before Pop so that the panel's first frame already has its texts. The list is
  // not filled again while it stays open, so a change made meanwhile appears at the next opening.
  if (achievementsOpening) FillAchievements(*games);
  if (leaderboardOpening) FillLeaderboard(*games);
  Pop(achievementsScreen.Get(), screen == Screen::Achievements, achievementsFor, dt);
  Pop(leaderboardScreen.Get(), screen == Screen::Leaderboard, leaderboardFor, dt);
  RunToast(games, dt);
}

void ServicesScreens::FillAchievements(engine::LocalGamesService& games) {
  const auto& infos = games.achievementInfos();
  const Localization& strings = world().Get<Localization>();
  int unlocked = 0;
  // The rows are a fixed set: those past the end of the list are hidden, and achievements past the
  // last row are not shown.
  for (size_t i = 0; i < achievementRows.size(); ++i) {
    AchievementRow& r = achievementRows[i];
    const bool present = i < infos.size();
    SetActive(r.row.Get(), present);
    if (!present) continue;
    const auto& info = infos[i];
    const auto it = games.profile().achievements.find(info.id);
    // An achievement the profile holds no entry for takes the default state.
    const engine::GamesProfile::Achievement state =
        it == games.profile().achievements.end() ? engine::GamesProfile::Achievement{} : it->second;
    unlocked += state.unlocked;
    SetText(r.name.Get(), ServiceText(strings, info.id, "name", info.name));
    SetText(r.description.Get(), ServiceText(strings, info.id, "description", info.description));
    if (engine::Image* icon = r.icon.Get()) {
      icon->icon = engine::IconShapeByName(info.icon);
      icon->color = state.unlocked ? engine::Vec4(1) : engine::Vec4(0.5f, 0.48f, 0.58f, 0.6f);
    }
    if (engine::Image* face = r.face.Get()) face->color = state.unlocked ? kUnlockedFace : kLockedFace;
    if (engine::Text* name = r.name.Get()) name->color = state.unlocked ? kInk : kDim;
    // A total above zero marks an achievement counted in steps; it also guards the division for
    // the progress bar below.
    const bool incremental = info.totalSteps > 0;
    std::string status;
    if (state.unlocked) status = strings.Format("achievementUnlockedOn", {engine::DateText(state.unlockedAt)});
    else if (incremental) status = strings.Number(state.steps) + " / " + strings.Number(info.totalSteps);
    else status = strings.Text("achievementLocked");
    SetText(r.status.Get(), status);
    // the name keeps clear of the status on its right, the description of the bar below it
    if (engine::Text* s = r.status.Get()) {
      // The status is measured with its final text, so this has to follow the SetText above; the
      // name's room depends on that width.
      engine::GlyphAtlas& atlas = world().Get<engine::UiSystem>().atlas();
      auto* statusRect = s->gameObject().GetComponent<engine::RectTransform>();
      const float rowWidth = r.row->GetComponent<engine::RectTransform>()->sizeDelta.x;
      // In a row 900 wide with the status at -20, the right edge is 880. A status 150 wide then
      // lets the name reach 880 - 150 - 24 = 706, and a description beside a progress bar reach
      // 880 - 240 - 24 = 616.
      const float statusRight = rowWidth + statusRect->anchoredPosition.x;  // anchored at the row's right
      const float statusWidth = engine::TextLayout::Width(atlas, s->text, s->face, static_cast<int>(s->fontSize));
      constexpr float kGap = 24, kBar = 240;
      statusRect->sizeDelta.x = statusWidth + 2;  // right-aligned: it grows to the left
      FitRoom(atlas, r.name.Get(), r.nameSize, statusRight - statusWidth - kGap);
      FitRoom(atlas, r.description.Get(), r.descriptionSize,
              incremental && !state.unlocked ? statusRight - kBar - kGap : statusRight);
    }
    if (engine::Text* s = r.status.Get()) s->color = state.unlocked ? kGold : incremental ? kInk : kDim;
    SetActive(r.progress.Get(), incremental && !state.unlocked);
    // 30 of 120 steps fill 0.25 of the bar; the clamp holds it at full if the steps pass the
    // total.
    if (engine::RectTransform* fill = r.progressFill.Get())
      fill->anchorMax.x = incremental ? std::clamp(static_cast<float>(state.steps) / info.totalSteps, 0.0f, 1.0f) : 0;
  }
  SetText(achievementsCount.Get(), strings.Format("achievementsUnlocked", {unlocked, infos.size()}));
}

void ServicesScreens::FillLeaderboard(engine::LocalGamesService& games) {
  const std::string& board = games.screenLeaderboard();
  // ShowGames compares this with the service's board; unless it is noted here, the open screen
  // would be filled again every frame.
  filledBoard = board;
  const auto* info = games.FindLeaderboard(board);
  const Localization& strings = world().Get<Localization>();
  // the board's own title and empty line, in the language in use; the game's own words for a
  // board the table does not know
  const std::string title = board + ".title", empty = board + ".empty";
  // The title needs the board to be known to the service as well as to the string table, while the
  // empty line below needs only the table.
  Say(strings, leaderboardTitle.Get(), info && strings.Has(title) ? title : "leaderboard");
  Say(strings, leaderboardEmptyText.Get(), strings.Has(empty) ? empty : "runToSetBest");
  for (const BoardTab& tab : boardTabs)
    if (engine::Image* face = tab.face.Get()) face->color = tab.board == board ? kTabOpen : kTabShut;
  // The space belongs to the unit, so a board without one ends in the bare number.
  const std::string unit = info && !info->unit.empty() ? " " + info->unit : "";
  const auto& scores = games.Scores(board);
  SetActive(leaderboardEmpty.Get(), scores.empty());
  for (size_t i = 0; i < scoreRows.size(); ++i) {
    ScoreRow& r = scoreRows[i];
    const bool present = i < scores.size();
    SetActive(r.row.Get(), present);
    if (!present) continue;
    // The rank is just the place in the list, so the service's order decides it, and equal scores
    // still get different ranks.
    SetText(r.rank.Get(), std::to_string(i + 1));
    SetText(r.score.Get(), strings.Number(scores[i].score) + unit);
    SetText(r.date.Get(), engine::DateText(scores[i].at));
  }
}

// toastTime holds the whole state: negative with no toast, then running through kToastIn,
// kToastStay and kToastOut. One toast passes at a time, and the next is asked for only once the
// time is negative again.
void ServicesScreens::RunToast(engine::LocalGamesService* games, float dt) {
  engine::RectTransform* slot = toast.Get();
  if (!slot) return;
  // a toast waits while a service's own screen is up, and one passing makes way for it
  engine::PlatformServices& services = world().Get<engine::PlatformServices>();
  const bool covered = services.CoversGame();
  // Jumps to the start of the way out, cutting the rest short; a toast already leaving keeps its
  // time.
  if (covered && toastTime >= 0 && toastTime < kToastIn + kToastStay) toastTime = kToastIn + kToastStay;
  // TakeToast stands last in the test so that it is called only when a toast can be shown at once;
  // one asked for earlier could be lost behind a covering screen.
  if (toastTime < 0 && !covered && games && games->TakeToast(toastId)) {
    const auto* info = games->FindAchievement(toastId);
    if (info) ServiceTextInto(world().Get<Localization>(), info->id, "name", info->name, toastKey, toastText);
    // An id the service does not know is shown as it is, with the trophy icon.
    SetText(toastName.Get(), info ? toastText : toastId);
    if (engine::Image* icon = toastIcon.Get())
      icon->icon = info ? engine::IconShapeByName(info->icon) : engine::IconShape::Trophy;
    toastTime = 0;
  } else if (toastTime >= 0) {
    toastTime += dt;
  }
  if (toastTime < 0) {
    SetActive(&slot->gameObject(), false);
    return;
  }
  if (toastTime > kToastIn + kToastStay + kToastOut) {
    toastTime = -1;
    toastId.clear();
    SetActive(&slot->gameObject(), false);
    return;
  }
  SetActive(&slot->gameObject(), true);
  // slides down from above the screen's top edge, rests, and slides back up
  const float in = Smooth(toastTime / kToastIn);
  // Negative until the rest is over, which Smooth turns into 0, so shown stays at 1 through the
  // rest and then falls to 0.
  const float out = Smooth((toastTime - kToastIn - kToastStay) / kToastOut);
  const float shown = in - out;
  const float height = slot->sizeDelta.y;
  // Fully shown, the toast sits kToastMargin below its anchor. At shown 0 the margins cancel and
  // leave height + 40, so one 100 high waits at 140.
  slot->anchoredPosition.y = -kToastMargin + (1 - shown) * (height + kToastMargin + 40);
}

void ServicesScreens::ShowReview(engine::LocalReviewService* review, float dt) {
  const bool up = review && review->cardShown();
  Pop(reviewCard.Get(), up, reviewFor, dt);
  if (!up) {
    // Cleared every frame the card is down, so each new card starts without a choice.
    stars = 0;
    return;
  }
  // A choice of 3 lights entries 0 to 2.
  for (size_t i = 0; i < reviewStars.size(); ++i)
    if (engine::Text* star = reviewStars[i].Get()) star->color = static_cast<int>(i) < stars ? kGold : kDim;
  // Keeps to the same rule as SubmitReview, which ignores a press without a star chosen.
  if (engine::Button* submit = reviewSubmit.Get()) submit->interactable = stars > 0;
}

