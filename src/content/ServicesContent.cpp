/*
 * Defines the local games account, creates the service managers, and builds the canvas on which
 * adverts, achievements, leaderboards and the review card appear. The builders store their widgets
 * in one shared ServicesScreens component, and button listeners call back into that component, so
 * layout lives here and behaviour there. AddServicesContent should run before AddServicesScreens,
 * because the achievements sheet takes its row count from the account as it stands at that moment.
 * The menu must also exist by then, since two of its buttons are looked up by name.
 */
#include "content/ServicesContent.h"

#include "content/SceneParts.h"
#include "services/ServicesScreens.h"
#include "content/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColor.h"
#include "services/Achievements.h"
#include "services/AdsManager.h"
#include "services/RateManager.h"

namespace content {

namespace {

using Info = engine::LocalGamesService::AchievementInfo;

// The game's account at the games service: what each achievement is called and shows, and
// how many steps the incremental ones take.
const Info kAchievements[] = {
    {GameServiceIds::achievement_coins_100, "Pocket Change", "Collect 100 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_300, "Heavy Purse", "Collect 300 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_600, "Treasure Hunter", "Collect 600 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_800, "Vault Raider", "Collect 800 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_1000, "Hoard of Brimvault", "Collect 1000 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_running_100m, "First Descent", "Set a best distance of 100 m.", "podium", 0},
    {GameServiceIds::achievement_running_200m, "Into the Dark", "Set a best distance of 200 m.", "podium", 0},
    {GameServiceIds::achievement_running_500m, "Deep Delver", "Set a best distance of 500 m.", "podium", 0},
    {GameServiceIds::achievement_running_1000m, "A Mile Below", "Set a best distance of 1000 m.", "podium", 0},
    {GameServiceIds::achievement_running_2000m, "Abyss Walker", "Set a best distance of 2000 m.", "podium", 0},
    {GameServiceIds::achievement_running_3000m, "Legend of the Vault", "Set a best distance of 3000 m.", "trophy", 0},
    {GameServiceIds::achievement_diamont, "Diamond Collector", "Pick up 100 diamonds.", "diamond", 100},
    {GameServiceIds::achievement_hammer, "Smith's Haul", "Pick up 50 hammers.", "hammer", 50},
    {GameServiceIds::achievement_book, "Scholar of the Deep", "Pick up 50 books.", "book", 50},
    {GameServiceIds::achievement_chalice, "Keeper of Chalices", "Pick up 50 cups.", "cup", 50},
};

using engine::FontFace;
using engine::GameObject;
using engine::IconShape;
using engine::Text;
using engine::Vec2;
using engine::Vec4;
using namespace content::ui;

// Anchors are fractions of the parent with y growing upwards, so offsets from a top or right
// anchor are negative to move inwards, and offsets from the bottom are positive.
const Vec2 kTop(0.5f, 1), kBottom(0.5f, 0), kCentre(0.5f), kLeft(0, 0.5f), kRight(1, 0.5f), kTopLeft(0, 1),
    kTopRight(1, 1);

// The muted tone for secondary text, also the starting colour of the review stars.
Vec4 Dim() { return engine::Rgb(0x9a90b4); }

// a full-screen layer of the services' canvas, hidden until its service puts it up
GameObject& Layer(GameObject& root, const std::string& name) {
  // The layer is switched off before its children are added, so callers build their whole content
  // under an inactive parent and nothing flashes up while the scene is assembled.
  GameObject& layer = Stretch(root, name);
  layer.AddComponent<engine::CanvasGroup>();
  layer.SetActive(false);
  return layer;
}

// A bar: a dark groove and a gold fill whose right edge the screens move.
engine::RectTransform& Bar(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
                           Vec2 size) {
  GameObject& track = Widget(parent, name, anchor, pivot, position, size);
  RoundedFace(track, size.y * 0.5f, engine::Rgb(0x07060d, 0.75f));
  GameObject& fill = Stretch(track, name + "_fill");
  auto& rt = *fill.GetComponent<engine::RectTransform>();
  // Both anchors sit on the left edge and span the full height, and with a zero sizeDelta the fill
  // starts with no width. Moving the right anchor to 0.5 would fill half the groove, which is 450
  // on the 900 wide video bar.
  rt.SetAnchors(Vec2(0), Vec2(0, 1));
  rt.sizeDelta = Vec2(0);
  RoundedFace(fill, size.y * 0.5f, Gold());
  return rt;
}

// a control whose only face is a star glyph
engine::Button& StarButton(GameObject& parent, int n, Vec2 position, ServicesScreens& screens) {
  // Stars are numbered from 1, as the player counts them, and the number goes into both the name
  // and the listener.
  GameObject& o = Widget(parent, "btnReviewStar" + std::to_string(n), kCentre, Vec2(0.5f), position, Vec2(150, 150));
  auto& star = o.AddComponent<Text>();
  star.text = "\u2605";
  star.fontSize = 124;
  star.color = Dim();
  // The glyph is the control's only graphic, so it has to take the touches itself; without this
  // there would be nothing to press.
  star.raycastTarget = true;
  auto& button = o.AddComponent<engine::Button>();
  button.AddListener([&screens, n] { screens.ChooseStars(n); });
  // Star n goes to slot n - 1, so n must be at least 1: a zero would turn into a huge index after
  // the cast to size_t.
  screens.reviewStars[static_cast<size_t>(n - 1)] = &star;
  return button;
}

// a control of the scene by name, shown or not yet (the menu is built hidden)
engine::Button* FindButton(const GameObject& object, const std::string& name) {
  // A matching name alone is not enough. An object so named but without a Button is passed over,
  // and the search goes on into its children.
  if (object.name == name)
    if (engine::Button* b = object.GetComponent<engine::Button>()) return b;
  // Depth first in child order, so the first match in the hierarchy wins when names repeat.
  // Children are visited by index without asking whether they are active, which is how a hidden
  // menu is still found.
  for (size_t i = 0; i < object.childCount(); ++i)
    if (engine::Button* b = FindButton(object.GetChild(i), name)) return b;
  return nullptr;
}

// Builds the strip at the foot of the screen with two offers stacked in the same place. Both pages
// are left active under the hidden banner, and bannerCreatives gives the screens a handle on each
// so that they can show one at a time.
void BuildBanner(GameObject& root, ServicesScreens& screens) {
  GameObject& banner = Widget(root, "adBanner", kBottom, Vec2(0.5f, 0), Vec2(0, 14), Vec2(1040, 150));
  banner.SetActive(false);
  PanelFace(banner, 28).raycastTarget = false;  // the strip shows an offer; it takes no touches
  screens.banner = banner;
  struct Creative {
    const char* name;
    IconShape icon;
    const char* title;
    const char* line;
  } creatives[] = {{"adBannerShop", IconShape::Diamond, "adShopTitle", "adShopLine"},
                   {"adBannerAvatars", IconShape::Trophy, "adAvatarsTitle", "adAvatarsLine"}};
  // The bound of 2 is written by hand and must agree with the creatives list above and with the
  // room in bannerCreatives.
  for (size_t i = 0; i < 2; ++i) {
    const Creative& c = creatives[i];
    GameObject& page = Stretch(banner, c.name);
    Icon(page, std::string(c.name) + "_icon", kLeft, Vec2(92, 0), 100, c.icon);
    LabelSaid(page, std::string(c.name) + "_title", kLeft, Vec2(170, 24), Vec2(620, 60), c.title, 44, FontFace::Bold, Ink(),
          Text::Align::Start);
    LabelSaid(page, std::string(c.name) + "_line", kLeft, Vec2(170, -30), Vec2(620, 46), c.line, 32, FontFace::Regular,
          Dim(), Text::Align::Start);
    // The pill is painted to look like a button but gets no Button component, in keeping with a
    // strip that takes no touches.
    GameObject& pill = Widget(page, std::string(c.name) + "_open", kRight, Vec2(1, 0.5f), Vec2(-36, 0), Vec2(190, 86));
    RoundedFace(pill, 43, Amber(), 3, Gold());
    LabelSaid(pill, std::string(c.name) + "_openText", kCentre, Vec2(0), Vec2(190, 86), "adOpen", 38, FontFace::Bold, Ink());
    screens.bannerCreatives[i] = page;
  }
  // The tag belongs to the banner and not to a page, so it stays in place whichever offer is
  // showing.
  LabelSaid(banner, "adBanner_tag", kTopLeft, Vec2(22, -26), Vec2(140, 30), "adTag", 22, FontFace::Bold, Gold(),
        Text::Align::Start);
}

// Builds the full-screen advert. The countdown and the close control share one corner, and the
// screens get a handle on each so that one can give way to the other.
void BuildInterstitial(GameObject& root, ServicesScreens& screens) {
  GameObject& layer = Layer(root, "adInterstitial");
  Veil(layer, 1);  // an advert covers the game whole
  screens.interstitial = layer;
  LabelSaid(layer, "adInterstitial_tag", kTopLeft, Vec2(kMargin, -100), Vec2(500, 60), "advertisement", 34,
        FontFace::Regular, Dim(), Text::Align::Start);
  Label(layer, "adInterstitial_title", kCentre, Vec2(0, 560), Vec2(1000, 170), "BRIMVAULT", 140, FontFace::Bold, Gold());
  LabelSaid(layer, "adInterstitial_line", kCentre, Vec2(0, 430), Vec2(1000, 80), "adEndlessRun", 50,
        FontFace::Regular, Ink());
  GameObject& card = Widget(layer, "adInterstitial_card", kCentre, Vec2(0.5f), Vec2(0, 20), Vec2(860, 620));
  PanelFace(card, 56);
  Icon(card, "adInterstitial_trophy", kCentre, Vec2(0, 90), 300, IconShape::Trophy);
  const IconShape row[] = {IconShape::Coin, IconShape::Diamond, IconShape::Book, IconShape::Cup, IconShape::Hammer};
  // Five icons in steps of 150 run from -300 to 300, which centres the row on the card. Another
  // icon would need a new starting offset as well as a new bound.
  for (int i = 0; i < 5; ++i)
    Icon(card, "adInterstitial_icon" + std::to_string(i), kCentre, Vec2(-300 + 150 * i, -190), 100, row[i]);
  // This too is a painted shape with no listener; the layer's one working control is the close
  // button below.
  GameObject& play = Widget(layer, "adInterstitial_play", kCentre, Vec2(0.5f), Vec2(0, -470), Vec2(640, 170));
  RoundedFace(play, 85, Amber(), 5, Gold());
  LabelSaid(play, "adInterstitial_playText", kCentre, Vec2(0), Vec2(640, 170), "playFree", 64, FontFace::Bold, Ink());
  LabelSaid(layer, "adInterstitial_small", kCentre, Vec2(0, -640), Vec2(1000, 60), "adNineHeroes", 38,
        FontFace::Regular, Dim());

  // With its pivot in its own top right corner, the 140 square is inset from the screen's corner
  // by exactly kMargin on both sides.
  GameObject& timer = Widget(layer, "adCountdown", kTopRight, Vec2(1, 1), Vec2(-kMargin, -kMargin), Vec2(140, 140));
  PanelFace(timer, 70);
  screens.interstitialCountdown =
      &Label(timer, "adCountdown_text", kCentre, Vec2(0), Vec2(140, 140), "5", 64, FontFace::Bold, Gold());
  // The extra 70 is half the button's size, because its position is that of its centre. It thus
  // covers the same square as the countdown.
  engine::Button& close = MakeButton(layer, "btnAdClose", kTopRight, Vec2(-kMargin - 70, -kMargin - 70), Vec2(140, 140), false);
  Caption(close, "", IconShape::Close);
  close.AddListener([&screens] { screens.CloseInterstitial(); });
  // The control starts hidden, so the advert cannot be closed by touch until interstitialClose is
  // activated.
  close.gameObject().SetActive(false);
  screens.interstitialClose = close.gameObject();
}

// Builds the rewarded video's layer. Unlike the interstitial's close control, the skip button is
// active from the start, so leaving early is possible at any time and SkipVideo decides what that
// means.
void BuildRewarded(GameObject& root, ServicesScreens& screens) {
  GameObject& layer = Layer(root, "adRewarded");
  Veil(layer, 1);
  screens.rewarded = layer;
  LabelSaid(layer, "adRewarded_tag", kTopLeft, Vec2(kMargin, -100), Vec2(500, 60), "rewardedVideo", 34, FontFace::Regular,
        Dim(), Text::Align::Start);
  engine::Button& skip = MakeButton(layer, "btnAdSkip", kTopRight, Vec2(-kMargin - 140, -kMargin - 75), Vec2(280, 150), false);
  CaptionSaid(skip, "skip", IconShape::ArrowRight, 50);
  skip.AddListener([&screens] { screens.SkipVideo(); });

  // A corner radius of half the side turns these squares into discs: 310 for the 620 glow and 270
  // for the 540 core, which leaves a ring 40 wide around the core.
  GameObject& glow = Widget(layer, "adRewarded_glow", kCentre, Vec2(0.5f), Vec2(0, 240), Vec2(620, 620));
  RoundedFace(glow, 310, engine::Rgb(0x7fe3ff, 0.18f));
  GameObject& core = Widget(glow, "adRewarded_core", kCentre, Vec2(0.5f), Vec2(0), Vec2(540, 540));
  RoundedFace(core, 270, engine::Rgb(0x2e2350, 1));
  // The gem's RectTransform is kept rather than its image, so the screens can move, turn or scale
  // it.
  screens.rewardedGem = Icon(glow, "adRewarded_gem", kCentre, Vec2(0), 380, IconShape::Diamond).gameObject().GetComponent<engine::RectTransform>();
  LabelSaid(layer, "adRewarded_title", kCentre, Vec2(0, -170), Vec2(1000, 100), "watchToTheEnd", 72, FontFace::Bold, Ink());
  LabelSaid(layer, "adRewarded_line", kCentre, Vec2(0, -260), Vec2(1000, 70), "rewardIsYours", 46,
        FontFace::Regular, Dim());
  // The 5 is just the text the label is built with; the pointer is kept so that the seconds can be
  // rewritten as the video runs.
  screens.rewardedSeconds = &Label(layer, "adRewarded_seconds", kBottom, Vec2(0, 300), Vec2(900, 70), Strings(layer.world()).Format("rewardIn", {5}), 46,
                                   FontFace::Bold, Gold());
  // Bar returns the fill and not the groove, so rewardedFill is the part whose right anchor stands
  // for progress, starting empty.
  screens.rewardedFill = &Bar(layer, "adRewarded_bar", kBottom, Vec2(0.5f), Vec2(0, 210), Vec2(900, 36));
}

// the games screens' frame: a slate sheet over a veil, a back control and a title
GameObject& GamesSheet(GameObject& root, const std::string& name, const std::string& back, IconShape icon,
                       const std::string& title, ServicesScreens& screens, engine::Text*& titleLabel) {
  // The layer is what gets shown and hidden, but the sheet is what gets returned, as the callers
  // add their content to it. They reach the layer again through sheet.parent(), so the sheet must
  // stay its direct child.
  GameObject& layer = Layer(root, name);
  Veil(layer, 0.8f);
  GameObject& sheet = Stretch(layer, name + "_sheet", 32);
  // the service's own screen is opaque, so the menu does not show through its rows
  PanelFace(sheet, 48).color = engine::Rgb(0x141024, 1);
  engine::Button& backButton = MakeButton(sheet, back, kTopLeft, Vec2(40 + 75, -40 - 75), Vec2(150, 150), false);
  Caption(backButton, "", IconShape::ArrowLeft);
  // Both games screens share this one handler, so Back has to work out for itself which of them is
  // open.
  backButton.AddListener([&screens] { screens.Back(); });
  // The icon spans -284 to -188 across. The title, 540 wide and centred on 106, begins at -164,
  // which leaves 24 between them; a wider title must shift right or it runs into the icon.
  Icon(sheet, name + "_icon", kTop, Vec2(-236, -115), 96, icon);
  // the title keeps a gap from the icon on its left
  titleLabel = &LabelSaid(sheet, name + "_title", kTop, Vec2(106, -115), Vec2(540, 110), title, 68, FontFace::Bold, Ink(),
                      Text::Align::Middle);
  return sheet;
}

// Builds one row per achievement with blank texts, and collects pointers to the parts for the
// screens to fill. The games pointer may be null, when there is no local games service.
void BuildAchievements(GameObject& root, ServicesScreens& screens, const engine::LocalGamesService* games) {
  engine::Text* title = nullptr;
  GameObject& sheet = GamesSheet(root, "gamesAchievements", "btnAchievementsBack", IconShape::Trophy, "achievements",
                                 screens, title);
  // The parent is the whole layer with its veil, so toggling this handle shows or hides both
  // together.
  screens.achievementsScreen = sheet.parent();
  screens.achievementsCount = &Label(sheet, "gamesAchievements_count", kTop, Vec2(0, -218), Vec2(700, 56),
                                     Strings(sheet.world()).Format("achievementsUnlocked", {0, 15}), 40, FontFace::Bold, Gold());
  // The count is read once, so an achievement defined after this point gets no row. The fallback
  // of 15 matches the number of entries in kAchievements, as does the 15 in the count label above;
  // all three must change together.
  const size_t rows = games ? games->achievementInfos().size() : 15;
  const float rowHeight = 96, gap = 6, top = -270;
  for (size_t i = 0; i < rows; ++i) {
    const std::string n = "achievement" + std::to_string(i);
    // The pivot is at the row's top edge, so this is where the row begins: row 0 at -270, row 1 at
    // -372, and row 14 at -1698, ending at -1794. More rows need that much more sheet below.
    GameObject& row = Widget(sheet, n, kTop, Vec2(0.5f, 1), Vec2(0, top - static_cast<float>(i) * (rowHeight + gap)),
                             Vec2(944, rowHeight));
    ServicesScreens::AchievementRow r;
    r.row = row;
    auto& face = row.AddComponent<engine::Image>();
    face.shape = engine::Image::Shape::Rounded;
    face.cornerRadius = 22;
    r.face = &face;
    r.icon = &Icon(row, n + "_icon", kLeft, Vec2(62, 0), 70, IconShape::Trophy);
    r.name = &Label(row, n + "_name", kLeft, Vec2(122, 17), Vec2(520, 50), "", 38, FontFace::Bold, Ink(), Text::Align::Start);
    r.description = &Label(row, n + "_description", kLeft, Vec2(122, -23), Vec2(520, 40), "", 28, FontFace::Regular,
                           Dim(), Text::Align::Start);
    r.status = &Label(row, n + "_status", kRight, Vec2(-28, 16), Vec2(300, 44), "", 30, FontFace::Bold, Ink(),
                      Text::Align::End);
    engine::RectTransform& fill = Bar(row, n + "_progress", kRight, Vec2(1, 0.5f), Vec2(-28, -22), Vec2(240, 16));
    // The fill's parent is the groove. Keeping it lets the screens hide the whole bar, while
    // progressFill alone sets how full it is.
    r.progress = fill.gameObject().parent();
    r.progressFill = &fill;
    // Rows are added in index order, so row i lines up with entry i of achievementInfos.
    screens.achievementRows.push_back(r);
  }
}

// Builds one sheet that serves both boards: the rows, title and empty message are shared, and the
// tabs at the foot choose which board they show.
void BuildLeaderboard(GameObject& root, ServicesScreens& screens) {
  engine::Text* title = nullptr;
  GameObject& sheet = GamesSheet(root, "gamesLeaderboard", "btnLeaderboardBack", IconShape::Podium, "bestDistance",
                                 screens, title);
  screens.leaderboardScreen = sheet.parent();
  // Kept because the heading has to change with the board; the achievements screen has a fixed
  // title and drops its pointer.
  screens.leaderboardTitle = title;
  LabelSaid(sheet, "gamesLeaderboard_sub", kTop, Vec2(0, -218), Vec2(700, 56), "yourBestRuns", 40, FontFace::Bold, Gold());
  const float rowHeight = 120, gap = 12, top = -290;
  // One row for each score the service keeps, built up front, so showing a board means filling or
  // hiding rows and not creating them.
  for (size_t i = 0; i < engine::LocalGamesService::kScoresKept; ++i) {
    const std::string n = "score" + std::to_string(i);
    GameObject& row = Widget(sheet, n, kTop, Vec2(0.5f, 1), Vec2(0, top - static_cast<float>(i) * (rowHeight + gap)),
                             Vec2(944, rowHeight));
    // The best run stands out with a warmer face and a rim, while the gold rank number further
    // down goes to the first three rows.
    auto& face = RoundedFace(row, 26, i == 0 ? engine::Rgb(0x3a2c18, 0.92f) : engine::Rgb(0x2a2040, 0.9f));
    if (i == 0) {
      face.rimWidth = 3;
      face.rimColor = Rim();
    }
    ServicesScreens::ScoreRow r;
    r.row = row;
    r.rank = &Label(row, n + "_rank", kLeft, Vec2(40, 0), Vec2(100, 100), "", 60, FontFace::Bold, i < 3 ? Gold() : Dim(),
                    Text::Align::Start);
    Icon(row, n + "_icon", kLeft, Vec2(190, 0), 64, IconShape::Distance);
    r.score = &Label(row, n + "_score", kLeft, Vec2(250, 0), Vec2(360, 100), "", 60, FontFace::Bold, Ink(),
                     Text::Align::Start);
    r.date = &Label(row, n + "_date", kRight, Vec2(-40, 0), Vec2(340, 80), "", 36, FontFace::Regular, Dim(),
                    Text::Align::End);
    screens.scoreRows.push_back(r);
  }
  // The message lies in the middle of the sheet, over the area of the rows, and is left active
  // here; leaderboardEmpty lets the screens switch it.
  GameObject& empty = Widget(sheet, "gamesLeaderboard_empty", kCentre, Vec2(0.5f), Vec2(0, 0), Vec2(900, 300));
  Icon(empty, "gamesLeaderboard_emptyIcon", kTop, Vec2(0, -70), 140, IconShape::Distance);
  LabelSaid(empty, "gamesLeaderboard_emptyTitle", kBottom, Vec2(0, 80), Vec2(900, 70), "noRunsYet", 54, FontFace::Bold,
        Ink());
  screens.leaderboardEmptyText = &LabelSaid(empty, "gamesLeaderboard_emptyText", kBottom, Vec2(0, 16), Vec2(900, 56),
                                            "runToSetBest", 40, FontFace::Regular, Dim());
  screens.leaderboardEmpty = empty;
  // a tab for each of the game's boards along the foot, as the service's own screen switches
  // between a game's boards
  const struct {
    const char* name;
    const char* board;
    IconShape icon;
  } tabs[] = {{"btnBoardDistance", GameServiceIds::leaderboard_distance_leaderboard, IconShape::Distance},
              {"btnBoardDaily", GameServiceIds::leaderboard_daily_leaderboard, IconShape::Trophy}};
  for (size_t i = 0; i < std::size(tabs); ++i) {
    // The tabs are 456 wide and centred at -236 and 236, which leaves 16 between them, and 60 + 75
    // puts their lower edge 60 above the foot. The position tells just the first tab from the
    // rest, so a third would land on the second.
    engine::Button& tab =
        MakeButton(sheet, tabs[i].name, kBottom, Vec2(i == 0 ? -236.0f : 236.0f, 60 + 75), Vec2(456, 150), false);
    // The caption's string key is the board's id with ".title" added, so a new board needs an
    // entry under that key.
    CaptionSaid(tab, std::string(tabs[i].board) + ".title", tabs[i].icon, 44);
    // The listener outlives this function and the local tabs array, so it takes its own copy of
    // the id.
    const std::string board = tabs[i].board;
    tab.AddListener([&screens, board] { screens.ShowBoard(board); });
    // Storing the id beside the tab's image lets the screens find the tab of the board on show and
    // mark it.
    screens.boardTabs.push_back({board, tab.gameObject().GetComponent<engine::Image>()});
  }
}

// Builds the unlock notice, parked out of sight. It hangs from the screen's top by its upper edge
// at 400, and being 170 high its lower edge is still 230 above the screen, so it must be moved
// down as well as activated.
void BuildToast(GameObject& root, ServicesScreens& screens) {
  GameObject& toast = Widget(root, "achievementToast", kTop, Vec2(0.5f, 1), Vec2(0, 400), Vec2(920, 170));
  toast.SetActive(false);
  engine::Image& face = PanelFace(toast, 40);
  face.raycastTarget = false;  // it passes over the game; touches go through
  face.color = engine::Rgb(0x141024, 0.96f);
  GameObject& medal = Widget(toast, "achievementToast_medal", kLeft, Vec2(0.5f), Vec2(100, 0), Vec2(124, 124));
  RoundedFace(medal, 62, engine::Rgb(0x3a2c18, 1), 4, Gold());
  screens.toastIcon = &Icon(medal, "achievementToast_icon", kCentre, Vec2(0), 82, IconShape::Trophy);
  LabelSaid(toast, "achievementToast_caption", kLeft, Vec2(190, 30), Vec2(680, 50), "achievementUnlocked", 34,
        FontFace::Bold, Gold(), Text::Align::Start);
  screens.toastName = &Label(toast, "achievementToast_name", kLeft, Vec2(190, -28), Vec2(680, 66), "", 50, FontFace::Bold,
                             Ink(), Text::Align::Start);
  // Reserving the room now means that a name within kToastTextRoom can later be assigned without a
  // memory allocation in the middle of a run.
  screens.toastName->text.reserve(ServicesScreens::kToastTextRoom);  // an unlock's name is shown mid-run
  // The RectTransform is the handle here, as the toast is moved into view and not merely switched
  // on.
  screens.toast = toast.GetComponent<engine::RectTransform>();
}

// Builds the card that asks for a rating: five stars, a way to decline and a submit button. The
// choice passes through ChooseStars, and the card itself keeps no record of it.
void BuildReviewCard(GameObject& root, ServicesScreens& screens) {
  GameObject& layer = Layer(root, "reviewCard");
  Veil(layer, 0.6f);
  screens.reviewCard = layer;
  GameObject& card = Widget(layer, "reviewCard_panel", kCentre, Vec2(0.5f), Vec2(0, 0), Vec2(940, 800));
  PanelFace(card, 52).color = engine::Rgb(0x141024, 0.96f);
  LabelSaid(card, "reviewCard_store", kTop, Vec2(0, -64), Vec2(800, 44), "storeReview", 30, FontFace::Bold, Dim());
  LabelSaid(card, "reviewCard_title", kTop, Vec2(0, -150), Vec2(860, 100), "enjoyingBrimvault", 66, FontFace::Bold, Ink());
  LabelSaid(card, "reviewCard_line", kTop, Vec2(0, -240), Vec2(860, 60), "tapAStar", 40,
        FontFace::Regular, Dim());
  // Star 1 sits at -320, star 3 at 0 and star 5 at 320. Steps of 160 with a width of 150 leave 10
  // between touch areas.
  for (int n = 1; n <= 5; ++n) StarButton(card, n, Vec2(-320 + 160 * (n - 1), 20), screens);
  engine::Button& later = MakeButton(card, "btnReviewNotNow", kBottom, Vec2(-215, 64 + 75), Vec2(380, 150), false);
  CaptionSaid(later, "notNow", IconShape::None, 50);
  later.AddListener([&screens] { screens.ReviewNotNow(); });
  engine::Button& submit = MakeButton(card, "btnReviewSubmit", kBottom, Vec2(215, 64 + 75), Vec2(380, 150), true);
  CaptionSaid(submit, "submit", IconShape::None, 50);
  submit.AddListener([&screens] { screens.SubmitReview(); });
  // No star is chosen when the card is built, so there is nothing to submit yet; reviewSubmit is
  // kept so that the button can be enabled later.
  submit.interactable = false;
  screens.reviewSubmit = &submit;
}

}  // namespace

// Call this after the menu is built. The button search runs once, and a menu created later would
// never be linked to the sign-in.
void AddServicesScreens(engine::World& world) {
  // the menu's two buttons, when the menu has them, follow the sign-in
  {
    Achievements& games = Achievements::Instance();
    // usable once a sign-in says so; a player signed in before the game starts has them at once
    const bool usable = games.IsAuthenticated();
    // Finds a button by name, sets its starting state and hands it to Achievements. When the name
    // is not found the field is left as it was, so a scene without a menu still gets its service
    // screens.
    auto wire = [&world, usable](const char* name, engine::Ref<engine::Button>& field) {
      engine::Button* b = nullptr;
      // Scans the scene's roots in order and keeps the first hit; once b is set the remaining
      // roots are skipped.
      for (const auto& r : world.Roots())
        if (!b) b = FindButton(*r, name);
      if (!b) return;
      b->interactable = usable;
      field = b;
    };
    wire("btnLeaderboard", games.btnLeardBoard);
    wire("btnAchievements", games.btnLeardRanking);
  }

  GameObject& root = world.CreateObject(kServicesScreensRoot);
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>().sortOrder = 100;  // over every screen of the game
  // The overlay survives scene loads. Calling this function again would add a second one, as
  // nothing here looks for an existing root.
  root.DontDestroyOnLoad();
  auto& screens = root.AddComponent<ServicesScreens>();
  BuildBanner(root, screens);
  BuildInterstitial(root, screens);
  BuildRewarded(root, screens);
  // The pointer from localGames is passed on unchecked because BuildAchievements accepts null.
  BuildAchievements(root, screens, world.Get<engine::PlatformServices>().localGames());
  BuildLeaderboard(root, screens);
  BuildToast(root, screens);
  BuildReviewCard(root, screens);
}

// Registers the table's achievements in order, which is also the order of their rows on screen,
// and then the two boards. An achievement with 0 steps unlocks in one go, while 50 or 100 is the
// number of steps to reach.
void DefineGamesAccount(engine::LocalGamesService& games) {
  for (const Info& a : kAchievements) games.DefineAchievement(a);
  games.DefineLeaderboard({GameServiceIds::leaderboard_distance_leaderboard, "Best distance", "m"});
  games.DefineLeaderboard({GameServiceIds::leaderboard_daily_leaderboard, "Daily run", "m"});
}

// Without a local games service the account definitions are skipped, but the three managers are
// created all the same.
void AddServicesContent(engine::World& world) {
  if (engine::LocalGamesService* games = world.Get<engine::PlatformServices>().localGames()) DefineGamesAccount(*games);
  world.CreateObject("AdsManager").AddComponent<AdsManager>();
  world.CreateObject("Achievements").AddComponent<Achievements>();
  world.CreateObject("RateManager").AddComponent<RateManager>();
}

}  // namespace content
