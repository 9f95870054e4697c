/*
 * Builds the game's interface in code: a canvas, nine full-screen panels under it, and the widgets
 * inside them. AddUiContent first makes the panels empty and hidden, then passes them to the Build
 * functions, which fill them and hook up their buttons. The builders share GUIMannager, where they
 * store references to panels, labels and buttons for other code to show, hide or update. Some
 * builders rely on what earlier ones made: the game-over panel needs the HUD's controller, and the
 * replay shelf and settings panel need the menu's bottom group. The small helpers at the top give
 * sliding groups, popping windows, counters and timer bars their common look and timing.
 */
#include <string>

#include "content/BestMarkerContent.h"
#include "content/ReplayShelfContent.h"
#include "content/SceneParts.h"
#include "content/SettingsPanel.h"
#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColor.h"
#include "game/GameManager.h"
#include "services/Achievements.h"
#include "ui/GUIMannager.h"
#include "ui/HandedSide.h"
#include "ui/Loading.h"
#include "ui/LockIcon.h"
#include "ui/MenuMission.h"
#include "ui/NewBestBadge.h"
#include "ui/PainelGameOver.h"
#include "ui/PainelSettings.h"
#include "ui/PlayControl.h"
#include "ui/Pause.h"
#include "ui/SettingAudio.h"
#include "ui/SettingsApply.h"
#include "ui/ShildProgressbar.h"
#include "ui/Shop.h"
#include "ui/ShowFPS.h"
#include "ui/SpeedProgressbar.h"
#include "ui/TextUpdateDiamonds.h"
#include "ui/TextUpdateDistance.h"
#include "ui/RewardFlight.h"
#include "ui/TextUpdateScores.h"
#include "ui/effects/UI_Balanco.h"
#include "ui/effects/UI_Controle.h"
#include "ui/effects/UI_Deslizante.h"
#include "ui/effects/UI_Escala.h"
#include "ui/effects/UI_EscalaLoop.h"
#include "ui/effects/UI_Fader.h"
#include "ui/effects/UI_Piscando.h"
#include "ui/effects/UI_Pong.h"

namespace content {

namespace {

using engine::FontFace;
using engine::GameObject;
using engine::IconShape;
using engine::Vec2;
using engine::Text;
using namespace content::ui;

// Anchors as fractions of the parent, x from left to right and y from bottom to top, so (0.5, 1)
// is the middle of the top edge. Offsets follow the same directions: a widget anchored at the top
// needs a negative y to come down into its parent, one at the bottom a positive y to rise.
const Vec2 kTop(0.5f, 1), kBottom(0.5f, 0), kCentre(0.5f), kLeft(0, 0.5f), kRight(1, 0.5f), kTopLeft(0, 1), kTopRight(1, 1);

// A top-level panel: stretched over the screen, hidden until the screen's start state or its
// controller shows it. Hidden before its components are added, so none of them runs before
// the game puts the screen in order.
GameObject& Screen(GameObject& canvas, const std::string& name) {
  // The panel comes back inactive, and the builders fill it in that state. Nothing in this file
  // switches a panel on while building; that is left to the button listeners and to the code that
  // reads GUIMannager.
  GameObject& panel = Stretch(canvas, name);
  panel.SetActive(false);
  return panel;
}

// A group of widgets that slides in from where it rests hidden (its laid-out position) to its
// parent's anchor origin, fading as it goes.
UI_Deslizante& Slide(GameObject& group) {
  group.AddComponent<engine::CanvasGroup>();
  auto& slide = group.AddComponent<UI_Deslizante>();
  // Slide and fade last the same 0.35 seconds, so the group becomes fully opaque just as it
  // arrives. The caller sets the hidden resting place through the widget's position and must hand
  // the returned slide to a UI_Controle, as the menu and the HUD do.
  slide.slideCurve = EaseOut();
  slide.time = 0.35f;
  slide.timeFade = 0.35f;
  return slide;
}

// A window that pops in from a smaller size and fades, and pops out again.
UI_Pong& PopWindow(GameObject& panel) {
  panel.AddComponent<engine::CanvasGroup>();
  auto& fader = panel.AddComponent<UI_Fader>();
  fader.timeTrans = 0.25f;
  auto& pong = panel.AddComponent<UI_Pong>();
  pong.scaleCurve = EaseOut();
  // The window starts at 0.8 of its size, so it only swells a little. Callers keep the returned
  // UI_Pong in their panel's own controller, which closes the window through it.
  pong.scaleFactor = 0.8f;
  return pong;
}

// Pops an icon in from nothing, since the factor is 0 where a window has 0.8, and adds no fader.
// The HUD's pickup icons and the menu's lock badge use it.
UI_Pong& PopIcon(GameObject& icon) {
  auto& pong = icon.AddComponent<UI_Pong>();
  pong.scaleCurve = EaseOut();
  pong.scaleFactor = 0;
  return pong;
}

// A counter: the icon of what it counts and a big gold number, on a slate pill.
Text& Counter(GameObject& parent, const std::string& name, Vec2 position, IconShape icon, const std::string& label) {
  // The pill takes the given name, its icon the same name with "_icon" added, and the number the
  // separate label name. Other code here finds the pill and the icon by these names, so a rename
  // must be carried through to the FindChild calls.
  GameObject& pill = Widget(parent, name, kTopLeft, Vec2(0, 1), position, Vec2(330, 120));
  // The face lets touches through, so a counter never blocks what lies beneath it.
  PanelFace(pill, 60).raycastTarget = false;
  Icon(pill, name + "_icon", kLeft, Vec2(66, 0), 84, icon);
  // Returns the number, not the pill. The label is a direct child of the pill, and BuildHud relies
  // on that when it takes the label's parent to reach the pill.
  return Label(pill, label, kLeft, Vec2(122, 0), Vec2(196, 100), "0", 60, FontFace::Bold, Gold(), Text::Align::Start);
}

// Makes one timer bar: an icon, a dark track and a coloured fill whose rectangle the slider
// drives. The bar's object is the return value and the slider comes back through the last
// parameter, because the caller needs both: the object to fade and show, the slider to set the
// remaining time.
GameObject& Bar(GameObject& hud, const std::string& name, float y, IconShape icon, const engine::Vec4& fillColour,
                engine::Slider*& slider) {
  GameObject& bar = Widget(hud, name, kBottom, Vec2(0.5f), Vec2(0, y), Vec2(720, 100));
  PanelFace(bar, 50).raycastTarget = false;
  // The group lets the bar fade as one piece, icon and track included; the caller adds the
  // UI_Fader to this same object.
  bar.AddComponent<engine::CanvasGroup>();
  Icon(bar, name + "_icon", kLeft, Vec2(62, 0), 70, icon);
  // The track starts 118 from the left, clear of the icon, which ends at 62 + 35 = 97. It runs to
  // 118 + 566 = 684, leaving 36 of the bar's 720 free on the right.
  GameObject& track = Widget(bar, name + "_track", kLeft, Vec2(0, 0.5f), Vec2(118, 0), Vec2(566, 38));
  RoundedFace(track, 19, engine::Rgb(0x07060d, 0.7f));
  GameObject& fill = Stretch(track, name + "_fill");
  RoundedFace(fill, 19, fillColour);
  slider = &track.AddComponent<engine::Slider>();
  slider->fillRect = fill.GetComponent<engine::RectTransform>();
  return bar;
}

// ---- the screens ----

void BuildLoading(GameObject& panel, GUIMannager& gui) {
  auto& backdrop = panel.AddComponent<engine::Image>();
  backdrop.color = engine::Rgb(0x1a1530);
  // The backdrop takes touches itself, so nothing under the loading screen can be pressed while it
  // is up. Its colour has to be opaque as well, because the menu may already stand behind it.
  backdrop.raycastTarget = true;
  panel.AddComponent<engine::CanvasGroup>();
  panel.AddComponent<UI_Fader>().timeTrans = 0.5f;
  // Loading drives the screen through the two references set below, the slider and the percentage
  // label. Both start at zero here, so the first frame shows an empty bar and "0%".
  auto& loading = panel.AddComponent<Loading>();
  // the vault's jewel breathes while the game gets ready
  engine::Image& jewel = Icon(panel, "loadingJewel", kCentre, Vec2(0, 520), 220, IconShape::Diamond);
  jewel.gameObject().AddComponent<UI_EscalaLoop>().animationCurve = Pulse();
  Label(panel, "txtTitle", kCentre, Vec2(0, 260), Vec2(1000, 200), "BRIMVAULT", 132, FontFace::Bold, Gold());
  LabelSaid(panel, "txtTagline", kCentre, Vec2(0, 130), Vec2(1080 - 2 * kMargin, 80), "tagline", 46,
        FontFace::Regular, Ink());
  GameObject& track = Widget(panel, "loadingBar", kCentre, Vec2(0.5f), Vec2(0, -180), Vec2(720, 44));
  RoundedFace(track, 22, Slate(), 3, Rim());
  // The fill is inset by 6 on each side, and its corner radius is the track's 22 less those 6, so
  // the two curves stay parallel. Change the inset and the radius together.
  GameObject& fill = Stretch(track, "loadingFill", 6);
  RoundedFace(fill, 16, Gold());
  auto& slider = track.AddComponent<engine::Slider>();
  slider.value = 0;
  slider.fillRect = fill.GetComponent<engine::RectTransform>();
  loading.progressBar = slider;
  loading.progresstext = Label(panel, "txtProgressLoading", kCentre, Vec2(0, -270), Vec2(400, 90), "0%", 56,
                               FontFace::Bold, Gold());
  gui.pl_loading = panel;
}

// Fills the main menu in three groups: a top one that slides down, browsing arrows that stay in
// place, and a bottom one that slides up. The other panels come in as references because buttons
// here open them. They need only exist at this point, not be filled.
void BuildMenu(GameObject& menu, GUIMannager& gui, GameObject& hud, GameObject& shop, GameObject& settings) {
  auto& control = menu.AddComponent<UI_Controle>();
  // The first link in the chain of panels: the menu's controller leads to the HUD, and
  // BuildGameOver later makes the HUD's controller lead to the game-over panel.
  control.abrirPainel = hud;

  // top: the stored totals, the shop, the current mission
  GameObject& top = Widget(menu, "menuTop", kTop, Vec2(0.5f, 1), Vec2(0, 420), Vec2(1080, 420));
  // The group is 420 high and rests 420 above the top edge with its pivot at its own top, so its
  // lower edge just touches the screen's top and nothing shows. If the height grows, the resting
  // offset must grow with it.
  control.guiDeslizante.push_back(Slide(top));
  gui.txtScore = Counter(top, "coinTotal", Vec2(kMargin, -kMargin), IconShape::Coin, "txtScore");
  // The second counter begins 354 after the first: a pill's width of 330 and a gap of 24.
  gui.txtDiamont = Counter(top, "diamondTotal", Vec2(kMargin + 354, -kMargin), IconShape::Diamond, "txtDiamont");
  // for the left hand the shop comes to the left corner, and the totals move over to make room
  for (const char* name : {"coinTotal", "diamondTotal"}) top.FindChild(name)->AddComponent<HandedSide>().shift = 300;
  // A button's position is its centre, so the margin is followed by half its size: 135 of 270
  // across and 75 of 150 down.
  engine::Button& openShop = MakeButton(top, "btnShop", kTopRight, Vec2(-kMargin - 135, -kMargin - 75), Vec2(270, 150), true);
  CaptionSaid(openShop, "shop", IconShape::Diamond, 46);
  // The listener captures the panel behind the reference parameter, so it still works after this
  // function returns, as long as the panel itself exists. The other listeners that capture panels
  // or components depend on the same thing.
  openShop.AddListener([&shop] { shop.SetActive(true); });
  openShop.gameObject().AddComponent<HandedSide>();

  // The card hangs below the row of the shop button: the margin, the button's height of 150 and a
  // gap of 24.
  GameObject& card = Widget(top, "missionCard", kTop, Vec2(0.5f, 1), Vec2(0, -kMargin - 150 - 24), Vec2(984, 190));
  PanelFace(card, 36).raycastTarget = false;
  // The card's texts start empty and its icon has no shape; MenuMission gets references to all
  // four and fills them with the current mission.
  auto& mission = card.AddComponent<MenuMission>();
  mission.icon = Icon(card, "iconMission", kLeft, Vec2(92, 0), 110, IconShape::None);
  mission.description = Label(card, "txtMission", kLeft, Vec2(176, 28), Vec2(560, 110), "", 40, FontFace::Regular, Ink(),
                              Text::Align::Start);
  mission.description->wrap = true;
  mission.progress = Label(card, "txtMissionProgress", kLeft, Vec2(176, -52), Vec2(300, 60), "", 44, FontFace::Bold,
                           Gold(), Text::Align::Start);
  Icon(card, "iconMissionReward", kRight, Vec2(-168, 0), 72, IconShape::Diamond);
  mission.reward = Label(card, "txtMissionReward", kRight, Vec2(-36, 0), Vec2(110, 80), "", 56, FontFace::Bold, Gold(),
                         Text::Align::End);

  // middle: browsing the avatars, who stand in 3D behind the menu
  engine::Button& previous = MakeButton(menu, "btnPrevious", kLeft, Vec2(kMargin + 75, -40), Vec2(150, 150), false);
  Caption(previous, "", IconShape::ArrowLeft);
  // The manager is looked up when the button is pressed, not while the menu is built, so it need
  // not exist yet at this point.
  previous.AddListener([] { GameManager::Instance().OnPrevious(); });
  engine::Button& next = MakeButton(menu, "btnNext", kRight, Vec2(-kMargin - 75, -40), Vec2(150, 150), false);
  Caption(next, "", IconShape::ArrowRight);
  next.AddListener([] { GameManager::Instance().OnNext(); });

  // bottom: the avatar's name, play or buy, and the switches
  GameObject& bottom = Widget(menu, "menuBottom", kBottom, Vec2(0.5f, 0), Vec2(0, -700), Vec2(1080, 660));
  // The bottom group is 660 high and rests at -700 with its pivot at its lower edge, so its top
  // lies 40 below the screen's edge and it is out of sight until it slides in.
  control.guiDeslizante.push_back(Slide(bottom));
  gui.txtName = LabelSaid(bottom, "txtName", kBottom, Vec2(0, 580), Vec2(900, 100), "", 76, FontFace::Bold, Ink());

  // the lowest strip is the advert banner's; the menu's controls sit above it
  engine::Button& play = MakeButton(bottom, "btnPlay", kBottom, Vec2(0, 435), Vec2(620, 170), true);
  CaptionSaid(play, "play", IconShape::Play, 72);
  auto& pulse = play.gameObject().AddComponent<UI_EscalaLoop>();
  pulse.animationCurve = Pulse();
  // PlayControl starts both kinds of run, the normal one here and the daily one from the button in
  // the top group. It holds the menu's controller so that starting a run can take the menu away.
  auto& starter = play.gameObject().AddComponent<PlayControl>();
  starter.menu = control;
  play.AddListener([&starter] { starter.Play(); });
  gui.btnPlay = play;

  // the day's run, under the mission card on the right, clear of the avatar's head; it slides
  // with the top of the menu
  engine::Button& daily = MakeButton(top, "btnDaily", kTopRight, Vec2(-kMargin - 140, -kMargin - 150 - 24 - 190 - 24 - 75),
                                     Vec2(280, 150), false);
  CaptionSaid(daily, "daily", IconShape::None, 48);
  // The button belongs to the top group but is made down here, because its listener needs the
  // starter that the play button has just received.
  daily.AddListener([&starter] { starter.PlayDaily(); });

  // Same place and size as the play button, so only one of the two may be visible at a time.
  // GUIMannager holds both, which lets the choice follow whether the avatar shown is owned.
  engine::Button& buy = MakeButton(bottom, "btnPush", kBottom, Vec2(0, 435), Vec2(620, 170), true);
  Icon(buy.gameObject(), "btnPush_icon", kLeft, Vec2(84, 0), 84, IconShape::Coin);
  gui.txtValue = Label(buy.gameObject(), "txtValue", kLeft, Vec2(146, 0), Vec2(220, 110), "0", 68, FontFace::Bold, Gold(),
                       Text::Align::Start);
  LabelSaid(buy.gameObject(), "btnPush_text", kRight, Vec2(-44, 0), Vec2(250, 110), "buy", 68, FontFace::Bold, Ink(),
        Text::Align::End);
  buy.AddListener([] { GameManager::Instance().OnPushAvatar(); });
  gui.btnPush = buy;
  // the badge of a locked avatar sits on the buy button's side, clear of the avatar's face
  engine::Image& lock = Icon(bottom, "iconLock", kBottom, Vec2(-400, 435), 120, IconShape::Lock);
  // The badge is 120 wide around -400, so it ends at -340, 30 short of the buy button's left edge
  // at -310.
  lock.gameObject().AddComponent<LockIcon>().pong = PopIcon(lock.gameObject());
  // the badge of what is still to win sways gently on its hook, 6 degrees either way
  auto& sway = lock.gameObject().AddComponent<UI_Balanco>();
  // One swing lasts 3 seconds: out to 1 at 0.75, back through 0 at 1.5, to -1 at 2.25 and home at
  // 3. The first and last keys share value and slope, so a repeat shows no jerk; edit them as a
  // pair.
  sway.animationCurve = engine::AnimationCurve({{0, 0, 2.1f, 2.1f}, {0.75f, 1, 0, 0}, {1.5f, 0, -2.1f, -2.1f},
                                                {2.25f, -1, 0, 0}, {3, 0, 2.1f, 2.1f}});
  sway.speed = 6;
  gui.iconLock = lock.gameObject();

  // The audio switches live on the bottom group itself. AddUiContent later fetches this component
  // from "menuBottom" and gives it to the settings panel, so both places work on the same
  // switches.
  auto& switches = bottom.AddComponent<SettingAudio>();
  // The row's buttons are 150 high, so this centre puts their lower edge at 180. Five places, 180
  // apart from -360 to 360, leave gaps of 30 between them.
  const float rowY = 180 + 75;
  engine::Button& sfxOn = MakeButton(bottom, "btn_som_on", kBottom, Vec2(-360, rowY), Vec2(150, 150), false);
  Caption(sfxOn, "", IconShape::SoundOn);
  // Lies exactly over its partner, as the music pair below does, so SettingAudio must keep just
  // one face of each pair active.
  engine::Button& sfxOff = MakeButton(bottom, "btn_som_off", kBottom, Vec2(-360, rowY), Vec2(150, 150), false);
  Caption(sfxOff, "", IconShape::SoundOff);
  engine::Button& musicOn = MakeButton(bottom, "btn_musica_on", kBottom, Vec2(-180, rowY), Vec2(150, 150), false);
  Caption(musicOn, "", IconShape::MusicOn);
  engine::Button& musicOff = MakeButton(bottom, "btn_musica_off", kBottom, Vec2(-180, rowY), Vec2(150, 150), false);
  Caption(musicOff, "", IconShape::MusicOff);
  // a face shows the switch's state; pressing it turns the switch the other way
  sfxOn.AddListener([&switches] { switches.SfxOff(); });
  sfxOff.AddListener([&switches] { switches.SfxOn(); });
  musicOn.AddListener([&switches] { switches.MusicOff(); });
  musicOff.AddListener([&switches] { switches.MusicOn(); });
  switches.btn_som_on = sfxOn.gameObject();
  switches.btn_som_off = sfxOff.gameObject();
  switches.btn_musica_on = musicOn.gameObject();
  switches.btn_musica_off = musicOff.gameObject();


  engine::Button& trophies = MakeButton(bottom, "btnAchievements", kBottom, Vec2(180, rowY), Vec2(150, 150), false);
  Caption(trophies, "", IconShape::Trophy);
  trophies.AddListener([] { Achievements::Instance().ShowAchievements(); });
  engine::Button& openSettings = MakeButton(bottom, "btnSettings", kBottom, Vec2(0, rowY), Vec2(150, 150), false);
  Caption(openSettings, "", IconShape::Gear);
  // The PainelSettings component is fetched at the press, because the settings panel is still
  // empty while the menu is being built. It has to be there by the time a player can press this.
  openSettings.AddListener([&settings] { settings.GetComponent<PainelSettings>()->Open(); });
  engine::Button& board = MakeButton(bottom, "btnLeaderboard", kBottom, Vec2(360, rowY), Vec2(150, 150), false);
  Caption(board, "", IconShape::Podium);
  board.AddListener([] { Achievements::Instance().ShowLeardBoard(); });
  gui.pl_menu = menu;
}

// Fills the panel seen during a run: counters and pause button in a sliding top group, the coin
// flyers, the pickup icons and the two timer bars. It must run before BuildGameOver, which needs
// the UI_Controle added here.
void BuildHud(GameObject& hud, GUIMannager& gui) {
  auto& control = hud.AddComponent<UI_Controle>();

  GameObject& top = Widget(hud, "hudTop", kTop, Vec2(0.5f, 1), Vec2(0, 340), Vec2(1080, 340));
  control.guiDeslizante.push_back(Slide(top));
  Text& coins = Counter(top, "runCoins", Vec2(kMargin, -kMargin), IconShape::Coin, "txtCoins");
  coins.gameObject().AddComponent<TextUpdateScores>();
  // each coin taken flies up into the counter, which bumps as it lands
  GameObject& pill = *coins.gameObject().parent();
  auto& flight = hud.AddComponent<RewardFlight>();
  flight.counter = &pill;
  // Flyers aim at the coin icon, found by the name that Counter gave it. The result is used
  // unchecked, so the names must match.
  flight.target = pill.FindChild("runCoins_icon")->GetComponent<engine::RectTransform>();
  // A fixed set of flyers is made once and kept hidden, so a coin taken during the run needs no
  // new object. The loop count is the array's own constant; keep them the same.
  for (int i = 0; i < RewardFlight::kFlyers; ++i) {
    engine::Image& flyer = Icon(hud, "coinFlyer", kCentre, Vec2(0, 0), 84, IconShape::Coin);
    flyer.gameObject().SetActive(false);
    flight.flyers[static_cast<size_t>(i)] = flyer.gameObject().GetComponent<engine::RectTransform>();
  }
  // beside the coins, the diamonds there are to pay a continue with
  Counter(top, "runDiamonds", Vec2(kMargin + 354, -kMargin), IconShape::Diamond, "txtRunDiamonds")
      .gameObject()
      .AddComponent<TextUpdateDiamonds>();
  // for the left hand the pause comes to the left corner, and the counters beside it move over
  for (const char* name : {"runCoins", "runDiamonds"}) top.FindChild(name)->AddComponent<HandedSide>().shift = 180;
  Text& metres = Counter(top, "runDistance", Vec2(kMargin, -kMargin - 140), IconShape::Distance, "txtMeters");
  // Replaces the plain "0" that Counter puts in, so the unit shows before the first update.
  metres.text = "0m";
  metres.gameObject().AddComponent<TextUpdateDistance>();
  engine::Button& pause = MakeButton(top, "btnPause", kTopRight, Vec2(-kMargin - 75, -kMargin - 75), Vec2(150, 150), false);
  Caption(pause, "", IconShape::Pause);
  // The same call both opens the pause and, from the resume button, undoes it.
  pause.AddListener([&gui] { gui.ShowPause(); });
  pause.gameObject().AddComponent<HandedSide>();

  // Each row ties an icon to the GUIMannager field that will hold it, through a pointer to member,
  // so the loop below can fill four different fields. The hammer, book and cup share one spot at
  // 120, and would overlap if shown together; the diamond has its own at -120.
  const struct {
    const char* name;
    IconShape shape;
    float x;
    engine::Ref<GameObject> GUIMannager::*field;
  } icons[] = {{"icon_Diamont", IconShape::Diamond, -120, &GUIMannager::icon_Diamont},
               {"icon_Hammer", IconShape::Hammer, 120, &GUIMannager::icon_Hammer},
               {"icon_Book", IconShape::Book, 120, &GUIMannager::icon_Book},
               {"icon_Cup", IconShape::Cup, 120, &GUIMannager::icon_Cup}};
  for (const auto& entry : icons) {
    engine::Image& icon = Icon(hud, entry.name, kTop, Vec2(entry.x, -430), 180, entry.shape);
    PopIcon(icon.gameObject());
    gui.*entry.field = icon.gameObject();
  }

  // the timer bars stand over the advert banner's strip, one above the other with a gap
  constexpr float kBarHeight = 100, kBarGap = 24;
  // Positions are bar centres. The shield bar sits at the banner's top + 24 + 50 = 74 above it,
  // and the speed bar 100 + 24 = 124 higher, at 198.
  const float shieldY = kBannerTop + kBarGap + kBarHeight / 2;
  const float speedY = shieldY + kBarHeight + kBarGap;
  engine::Slider* speedSlider = nullptr;
  // Bar sets the slider pointer during this call; it is null before, so the progress component may
  // only be wired up afterwards.
  GameObject& speed = Bar(hud, "pl_barSpeed", speedY, IconShape::Speed, engine::Rgb(0xffb347), speedSlider);
  auto& speedFade = speed.AddComponent<UI_Fader>();
  // The bar fades in each time its object is switched on. The progress component gets the same
  // fader, so that it can fade the bar out when the time is up.
  speedFade.onEnabled = true;
  speedFade.timeTrans = 0.3f;
  auto& speedBar = speed.AddComponent<SpeedProgressbar>();
  speedBar.progressBar = speedSlider;
  speedBar.fade = speedFade;
  gui.pl_barSpeed = speed;

  engine::Slider* shieldSlider = nullptr;
  GameObject& shield = Bar(hud, "pl_barShield", shieldY, IconShape::Shield, engine::Rgb(0x63b8ff), shieldSlider);
  auto& shieldFade = shield.AddComponent<UI_Fader>();
  shieldFade.onEnabled = true;
  shieldFade.timeTrans = 0.3f;
  auto& shieldBar = shield.AddComponent<ShildProgressbar>();
  shieldBar.progressBar = shieldSlider;
  shieldBar.fade = shieldFade;
  gui.pl_barShield = shield;

  AddBestMarker(hud);
  gui.pl_game = hud;
}

// Fills the panel that ends a run, with the distance, five results, the mission and three ways on.
// The buttons call PainelGameOver, which also holds the references to everything it has to write
// into.
void BuildGameOver(GameObject& panel, GUIMannager& gui, UI_Controle& hudControl) {
  hudControl.abrirPainel = panel;
  auto& over = panel.AddComponent<PainelGameOver>();
  over.pong = PopWindow(panel);
  Veil(panel);
  GameObject& card = Widget(panel, "gameOverWindow", kCentre, Vec2(0.5f), Vec2(0, 0), Vec2(940, 1400));
  PanelFace(card, 48);
  LabelSaid(card, "txtGameOver", kTop, Vec2(0, -100), Vec2(860, 110), "gameOver", 92, FontFace::Bold, Ink());
  over.txtDistance = Label(card, "txtDistance", kTop, Vec2(0, -210), Vec2(860, 90), "", 64, FontFace::Bold, Gold());
  // a run that beat the best: a ribbon over the card's top edge grows in as the panel opens
  GameObject& ribbon = Widget(card, "newBest", kTop, Vec2(0.5f), Vec2(0, 14), Vec2(480, 100));
  RoundedFace(ribbon, 50, Amber(), 5, Gold());
  Icon(ribbon, "newBest_icon", kLeft, Vec2(70, 0), 64, IconShape::Trophy);
  LabelSaid(ribbon, "txtNewBest", kLeft, Vec2(120, 0), Vec2(330, 80), "newBest", 54, FontFace::Bold, Ink(),
            Text::Align::Start);
  auto& grow = ribbon.AddComponent<UI_Escala>();
  // The ribbon grows from nothing to 1.12 at 0.7, then settles back to 1, which gives a small
  // bounce.
  grow.scalingCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.7f, 1.12f, 0, 0}, {1, 1, 0, 0}});
  grow.scaleMultiplier = 1;
  grow.time = 0.45f;
  ribbon.SetActive(false);
  // The badge component sits on the panel, because the ribbon starts inactive and could not switch
  // itself on.
  panel.AddComponent<NewBestBadge>().badge = grow;

  const struct {
    const char* name;
    IconShape shape;
    engine::Ref<Text> PainelGameOver::*field;
  } results[] = {{"txtRunScore", IconShape::Coin, &PainelGameOver::txtScore},
                 {"txtRunDiamont", IconShape::Diamond, &PainelGameOver::txtDiamont},
                 {"txtBook", IconShape::Book, &PainelGameOver::txtBook},
                 {"txtHammer", IconShape::Hammer, &PainelGameOver::txtHammer},
                 {"txtcup", IconShape::Cup, &PainelGameOver::txtcup}};
  // The count must match the table above. Columns are 170 apart, from -340 to 340, centred on the
  // card; labels 160 wide leave 10 between neighbours.
  for (int i = 0; i < 5; ++i) {
    const float x = -340.0f + 170.0f * static_cast<float>(i);
    Icon(card, std::string(results[i].name) + "_icon", kTop, Vec2(x, -320), 80, results[i].shape);
    over.*results[i].field = Label(card, results[i].name, kTop, Vec2(x, -400), Vec2(160, 64), "0", 48, FontFace::Bold, Gold());
  }

  GameObject& quest = Widget(card, "missionBox", kTop, Vec2(0.5f, 1), Vec2(0, -470), Vec2(840, 230));
  RoundedFace(quest, 28, engine::Rgb(0x07060d, 0.45f));
  over.icon = Icon(quest, "iconQuest", kLeft, Vec2(84, 0), 104, IconShape::None);
  over.txtDescrition = Label(quest, "txtDescrition", kLeft, Vec2(160, 40), Vec2(480, 110), "", 40, FontFace::Regular, Ink(),
                             Text::Align::Start);
  over.txtDescrition->wrap = true;
  over.txtProgress = Label(quest, "txtProgress", kLeft, Vec2(160, -58), Vec2(300, 60), "", 44, FontFace::Bold, Gold(),
                           Text::Align::Start);
  Icon(quest, "iconQuestReward", kRight, Vec2(-190, 30), 64, IconShape::Diamond);
  over.txtReward = Label(quest, "txtReward", kRight, Vec2(-40, 30), Vec2(110, 70), "0", 52, FontFace::Bold, Gold(),
                         Text::Align::End);
  engine::Image& open = Icon(quest, "iconStatuOpen", kRight, Vec2(-110, -62), 64, IconShape::None);
  // An empty ring for an unfinished mission: a radius of 32 on a size of 64 makes a circle, the
  // fill is fully transparent, and only the rim shows.
  open.shape = engine::Image::Shape::Rounded;
  open.cornerRadius = 32;
  open.color = engine::Vec4(0);
  open.rimWidth = 6;
  open.rimColor = Rim();
  engine::Image& done = Icon(quest, "iconStatuDone", kRight, Vec2(-110, -62), 70, IconShape::Check);
  // The order matters to whoever indexes this list: the open ring first, the tick second. They
  // share one centre, so only one should be visible.
  over.iconStatu = {open.gameObject(), done.gameObject()};

  // The three buttons are stacked upwards from 120 in steps of 190, at 120, 310 and 500. Each is
  // 160 high, which leaves 30 between them.
  engine::Button& diamonds = MakeButton(card, "btnDiamont", kBottom, Vec2(0, 120 + 2 * 190), Vec2(760, 160), true);
  LabelSaid(diamonds.gameObject(), "btnDiamont_text", kLeft, Vec2(60, 0), Vec2(420, 110), "continue", 60, FontFace::Bold,
        Ink(), Text::Align::Start);
  GameObject& price = Widget(diamonds.gameObject(), "btnDiamont_price", kRight, Vec2(1, 0.5f), Vec2(-36, 0), Vec2(210, 110));
  RoundedFace(price, 40, engine::Rgb(0x07060d, 0.35f));
  Icon(price, "btnDiamont_icon", kLeft, Vec2(58, 0), 68, IconShape::Diamond);
  over.txtDiamontValue = Label(price, "txtDiamontValue", kRight, Vec2(-28, 0), Vec2(100, 80), "10", 60, FontFace::Bold,
                               Gold(), Text::Align::End);
  diamonds.AddListener([&over] { over.BtnContinueDiamont(); });
  over.btnDiamont = diamonds;

  engine::Button& video = MakeButton(card, "btnVideo", kBottom, Vec2(0, 120 + 190), Vec2(760, 160), false);
  CaptionSaid(video, "watchAndContinue", IconShape::Video, 52);
  video.AddListener([&over] { over.BtnContinueVideo(); });
  over.btnVideo = video;

  engine::Button& restart = MakeButton(card, "btnRestart", kBottom, Vec2(0, 120), Vec2(760, 160), false);
  CaptionSaid(restart, "restart", IconShape::None, 60);
  restart.AddListener([&over] { over.BtnRestart(); });

  gui.pl_gameOver = panel;
}

void BuildPause(GameObject& panel, GUIMannager& gui, GameObject& settings) {
  auto& pause = panel.AddComponent<Pause>();
  pause.pong = PopWindow(panel);
  Veil(panel);
  GameObject& card = Widget(panel, "pauseWindow", kCentre, Vec2(0.5f), Vec2(0, 0), Vec2(780, 750));
  PanelFace(card, 48);
  LabelSaid(card, "txtPaused", kTop, Vec2(0, -120), Vec2(700, 120), "paused", 96, FontFace::Bold, Ink());
  LabelSaid(card, "txtPausedHint", kTop, Vec2(0, -230), Vec2(700, 70), "pausedHint", 44, FontFace::Regular, Gold());
  engine::Button& resume = MakeButton(card, "btnResume", kBottom, Vec2(0, 330), Vec2(600, 170), true);
  CaptionSaid(resume, "resume", IconShape::Play, 68);
  // the pause muted the music; the resume toggles it back as it closes the panel
  resume.AddListener([&pause, &gui] {
    pause.ClosePainel();
    gui.ShowPause();
  });
  engine::Button& openSettings = MakeButton(card, "btnPauseSettings", kBottom, Vec2(0, 140), Vec2(600, 150), false);
  CaptionSaid(openSettings, "settings", IconShape::Gear, 56);
  // Settings open over the pause window, which stays up beneath, since the settings panel was
  // created later and is drawn on top.
  openSettings.AddListener([&settings] { settings.GetComponent<PainelSettings>()->Open(); });
  gui.pl_paude = panel;
}

// Fills the first-steps card. It has no controller of its own: the fader brings it in when the
// panel is switched on, and the button fades it out again.
void BuildTutor(GameObject& panel, GUIMannager& gui) {
  panel.AddComponent<engine::CanvasGroup>();
  auto& fader = panel.AddComponent<UI_Fader>();
  fader.onEnabled = true;
  fader.timeTrans = 0.3f;
  Veil(panel, 0.6f);
  GameObject& card = Widget(panel, "tutorWindow", kCentre, Vec2(0.5f), Vec2(0, 0), Vec2(900, 1180));
  PanelFace(card, 48);
  LabelSaid(card, "txtTutorTitle", kTop, Vec2(0, -110), Vec2(820, 110), "tutorTitle", 84, FontFace::Bold, Ink());
  // One row per step: icon, turn in degrees and text key. The jump reuses the right arrow, turned
  // by 90 degrees.
  const struct {
    IconShape icon;
    float rotate;
    const char* text;
  } rows[] = {{IconShape::ArrowRight, 90, "tutorJump"},
              {IconShape::ArrowLeft, 0, "tutorLane"},
              {IconShape::ArrowRight, 0, "tutorTurn"},
              {IconShape::Shield, 0, "tutorGrab"}};
  for (int i = 0; i < 4; ++i) {
    // Rows stand 170 apart, at -270, -440, -610 and -780. Badges are 120 high and texts 140, so
    // neighbouring texts keep 30 between them.
    const float y = -270.0f - 170.0f * static_cast<float>(i);
    GameObject& badge = Widget(card, "tutorStep" + std::to_string(i), kTopLeft, Vec2(0.5f), Vec2(130, y), Vec2(120));
    RoundedFace(badge, 60, engine::Rgb(0x2e2350, 0.9f), 3, Rim());
    engine::Image& arrow = Icon(badge, "tutorIcon" + std::to_string(i), kCentre, Vec2(0), 70, rows[i].icon);
    arrow.transform().SetLocalRotation(engine::Euler(0, 0, rows[i].rotate));
    LabelSaid(card, "txtTutor" + std::to_string(i), kTopLeft, Vec2(230, y), Vec2(620, 140), rows[i].text, 44,
          FontFace::Regular, Ink(), Text::Align::Start)
        .wrap = true;
  }
  Text& hint = LabelSaid(card, "txtTutorHint", kBottom, Vec2(0, 290), Vec2(800, 70), "tutorHint", 42,
                     FontFace::Regular, Gold());
  auto& blink = hint.gameObject().AddComponent<UI_Piscando>();
  blink.myText = hint;
  // The hint dims to 0.35 and never vanishes, so it stays readable while it blinks.
  blink.colorAlphaCurve = engine::AnimationCurve({{0, 1, 0, 0}, {0.8f, 0.35f, 0, 0}});
  engine::Button& ok = MakeButton(card, "btnTutor", kBottom, Vec2(0, 140), Vec2(520, 160), true);
  CaptionSaid(ok, "gotIt", IconShape::None, 64);
  ok.AddListener([&fader] { fader.FadeOut(); });
  gui.pl_tutor = panel;
}

// Fills the shop, with one offer paid by watching a video and one paid in coins. It takes no
// GUIMannager, because the menu's shop button holds the panel directly.
void BuildShop(GameObject& shop) {
  auto& seller = shop.AddComponent<Shop>();
  seller.pong = PopWindow(shop);
  seller.diamonts = 3;
  seller.valueDiamont = 250;
  Veil(shop);
  GameObject& card = Widget(shop, "shopWindow", kCentre, Vec2(0.5f), Vec2(0, 0), Vec2(900, 1000));
  PanelFace(card, 48);
  LabelSaid(card, "txtShopTitle", kTop, Vec2(0, -110), Vec2(700, 110), "shop", 92, FontFace::Bold, Ink());
  engine::Button& close = MakeButton(card, "btnCloseShop", kTopRight, Vec2(-110, -110), Vec2(150, 150), false);
  Caption(close, "", IconShape::Close);
  close.AddListener([&seller] { seller.ClosePainel(); });
  close.gameObject().AddComponent<HandedSide>();

  // the video offer
  GameObject& free = Widget(card, "offerVideo", kTop, Vec2(0.5f, 1), Vec2(0, -240), Vec2(800, 300));
  RoundedFace(free, 28, engine::Rgb(0x07060d, 0.45f));
  Icon(free, "offerVideo_icon", kTopLeft, Vec2(110, -80), 100, IconShape::Diamond);
  seller.txtDiamont = Label(free, "txtShopDiamont", kTopLeft, Vec2(190, -80), Vec2(300, 90), "", 68, FontFace::Bold, Gold(),
                            Text::Align::Start);
  engine::Button& watch = MakeButton(free, "btnShopVideo", kBottom, Vec2(0, 100), Vec2(700, 150), false);
  CaptionSaid(watch, "watchVideo", IconShape::Video, 50);
  watch.AddListener([&seller] { seller.PushDiamont(); });
  seller.btnVideo = watch;

  // the coin offer: always ten diamonds
  GameObject& paid = Widget(card, "offerCoins", kTop, Vec2(0.5f, 1), Vec2(0, -570), Vec2(800, 300));
  // The second offer starts at -570: the first one's top at -240, its height of 300 and a gap of
  // 30.
  RoundedFace(paid, 28, engine::Rgb(0x07060d, 0.45f));
  Icon(paid, "offerCoins_icon", kTopLeft, Vec2(110, -80), 100, IconShape::Diamond);
  // This amount is fixed text, unlike the video offer's label, which Shop fills in. If the number
  // of diamonds sold for coins changes, this label must change by hand.
  Label(paid, "txtShopTen", kTopLeft, Vec2(190, -80), Vec2(300, 90), "x10", 68, FontFace::Bold, Gold(), Text::Align::Start);
  engine::Button& buy = MakeButton(paid, "btnCoin", kBottom, Vec2(0, 100), Vec2(700, 150), true);
  Icon(buy.gameObject(), "btnCoin_icon", kLeft, Vec2(90, 0), 80, IconShape::Coin);
  seller.txtValue = Label(buy.gameObject(), "txtShopValue", kLeft, Vec2(150, 0), Vec2(240, 100), "", 64, FontFace::Bold,
                          Gold(), Text::Align::Start);
  LabelSaid(buy.gameObject(), "btnCoin_text", kRight, Vec2(-48, 0), Vec2(300, 100), "buy", 64, FontFace::Bold, Ink(),
        Text::Align::End);
  buy.AddListener([&seller] { seller.PushCoin(); });
  seller.btnCoin = buy;
}

}  // namespace

void AddUiContent(engine::World& world) {
  engine::GameObject* holder = world.Find("GUIMannager");
  GUIMannager* found = holder ? holder->GetComponent<GUIMannager>() : nullptr;
  // A manager already placed in the world is preferred, so the references land on the object the
  // scene uses; the singleton is only the fallback when the object or its component is absent.
  GUIMannager& gui = found ? *found : GUIMannager::Instance();

  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();

  // drawn in this order: later panels cover earlier ones
  GameObject& menu = Screen(canvas, "pl_menu");
  GameObject& hud = Screen(canvas, "pl_game");
  GameObject& over = Screen(canvas, "pl_gameOver");
  GameObject& pause = Screen(canvas, "pl_paude");
  GameObject& tutor = Screen(canvas, "pl_tutor");
  GameObject& shop = Screen(canvas, "pl_shop");
  GameObject& replays = Screen(canvas, "pl_replays");
  GameObject& settings = Screen(canvas, "pl_settings");
  GameObject& loading = Screen(canvas, "pl_loading");
  // All panels exist before any is filled, because the menu needs the HUD, shop and settings
  // panels. The order of these calls is separate from the drawing order above, but it matters:
  // BuildGameOver dereferences the controller made by BuildHud, and the replay shelf and settings
  // panel look up "menuBottom", which BuildMenu creates.
  BuildHud(hud, gui);
  BuildMenu(menu, gui, hud, shop, settings);
  BuildGameOver(over, gui, *hud.GetComponent<UI_Controle>());
  BuildPause(pause, gui, settings);
  BuildTutor(tutor, gui);
  BuildShop(shop);
  BuildReplayShelf(replays, *menu.FindChild("menuBottom"));
  BuildSettingsPanel(settings, menu.FindChild("menuBottom")->GetComponent<SettingAudio>());
  BuildLoading(loading, gui);

  // the frame-rate overlay: present, off until the player turns it on in the settings
  GameObject& fps = world.CreateObject("ShowFPS");
  // Switched off before its component is added, as with the panels, so the overlay does not start
  // running on its own.
  fps.SetActive(false);
  fps.AddComponent<ShowFPS>();
  // the player's choices take effect from the first frame: the frame-rate label among them
  canvas.AddComponent<SettingsApply>().fps = fps;
}

}  // namespace content
