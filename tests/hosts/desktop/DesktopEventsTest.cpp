// The desktop window's own rules, on the real game, with SDL's events put on SDL's own queue
// under its offscreen video driver (no display), as a window would receive them.
#include "hosts/desktop/DesktopEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "bot/PlayerControls.h"
#include "bot/Replay.h"
#include "bot/ReplayPlayer.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "runner/Character.h"
#include "support/TempFolder.h"
#include "ui/GUIMannager.h"

namespace hosts {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kWidth = 1080, kHeight = 1920;

SDL_Event KeyEvent(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return e;
}
SDL_Event FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// What a paused run shows: the game's pause, its panel, and the music muted.
struct PauseSeen {
  bool paused = false, panel = false, mute = false;
  bool operator==(const PauseSeen&) const = default;
};
PauseSeen Seen(engine::World& world) {
  PauseSeen seen;
  if (auto* game = world.FindObjectOfType<GameManager>()) seen.paused = game->isPaused();
  if (auto* gui = world.FindObjectOfType<GUIMannager>()) seen.panel = gui->pl_paude.Get() && gui->pl_paude->activeSelf();
  if (auto* audio = world.FindObjectOfType<AudioManager>()) seen.mute = audio->mute;
  return seen;
}

class DesktopEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    session->Resize(kWidth, kHeight);
    events->input().Resize(kWidth, kHeight, kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(session->Record((folder / "session->replay").string(), error)) << error;
    session->BuildScene();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Puts the events on SDL's queue; the next frame reads them, as the window's loop does.
  void Push(std::initializer_list<SDL_Event> list) {
    for (SDL_Event e : list) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) running = events->Handle(e) && running;
      session->Frame(kDt);
      ++frames;
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  GameManager& Game() { return *session->world().FindObjectOfType<GameManager>(); }
  // Plays through the menu and the tutorial with the keyboard, to the first frame of a run.
  void IntoARun() {
    Seconds(2.5);
    Push({KeyEvent(SDLK_RETURN)});
    Seconds(1.0);
    ASSERT_TRUE(session->Press("btnTutor"));
    Seconds(1.0);
    Push({KeyEvent(SDLK_KP_ENTER)});
    for (int f = 0; f < 600 && Game().Stategame() != State::playing; ++f) Frames(1);
    ASSERT_EQ(Game().Stategame(), State::playing);
  }

  TempFolder folder{"desktop-events"};
  std::unique_ptr<GameSession> session =
      std::make_unique<GameSession>(engine::WorldConfig{2, folder.path().string(), "English", false});
  std::unique_ptr<DesktopEvents> events = std::make_unique<DesktopEvents>(*session);
  bool running = true;
  int frames = 0;
};

TEST_F(DesktopEventsTest, EnterPressesPlayOrTheTutorialsButtonOnlyWhileOneIsOnTheScreen) {
  Frames(30);  // the loading screen: no play button yet
  Push({KeyEvent(SDLK_RETURN)});
  Frames(1);
  GUIMannager& gui = *session->world().FindObjectOfType<GUIMannager>();
  EXPECT_FALSE(gui.pl_tutor->activeSelf());
  Seconds(2.5);
  Push({KeyEvent(SDLK_RETURN)});
  Frames(1);
  EXPECT_TRUE(gui.pl_tutor->activeSelf()) << "a first play shows the tutorial";
  Seconds(0.5);
  Push({KeyEvent(SDLK_RETURN)});  // the tutorial's GOT IT, as play would go on
  Seconds(0.5);
  EXPECT_FALSE(gui.pl_tutor->activeSelf());
  Push({KeyEvent(SDLK_RETURN)});
  Frames(1);
  EXPECT_TRUE(Game().IsInvoking("SpawnBoss")) << "and then the run";
  EXPECT_TRUE(running);
  Push({KeyEvent(SDLK_ESCAPE)});
  Frames(1);
  EXPECT_FALSE(running);
}

// Leaving pauses the run through the game's own pause, whether or not the pause button can be
// pressed at that moment, and a replay of the session pauses at the same frame.
struct LeaveCase {
  const char* name;
  bool buttonBlocked;  // the pause button cannot take a press now (as while a panel moves)
};
class DesktopLeaveTest : public DesktopEventsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(DesktopLeaveTest, LosingTheFocusPausesTheRunWithItsPanelAndItPlaysBackSo) {
  IntoARun();
  Seconds(1.0);
  engine::Button& pause = *session->world().Find("btnPause")->GetComponent<engine::Button>();
  pause.interactable = !GetParam().buttonBlocked;
  ASSERT_EQ(bot::PlayerControls::Available(session->world(), "btnPause"), !GetParam().buttonBlocked);
  Push({FocusLost()});
  Frames(1);
  const PauseSeen left{true, true, true};
  EXPECT_EQ(Seen(session->world()), left);
  Seconds(1.0);
  Push({FocusLost()});
  Frames(1);
  EXPECT_EQ(Seen(session->world()), left) << "leaving a paused run does not toggle the pause back";

  const int played = frames;
  ASSERT_TRUE(session->recorder().Finish());
  // one game at a time: the audio manager is the first world's
  events.reset();
  session.reset();
  bot::Replay replay;
  std::string error;
  ASSERT_TRUE(bot::Replay::Read((folder / "session->replay").string(), replay, error)) << error;
  bot::ReplayPlayer player(std::move(replay));
  TempFolder again("desktop-replay");
  ASSERT_TRUE(player.PrepareDataDir(again.path().string(), error)) << error;
  engine::World world(engine::WorldConfig{2, again.path().string(), "English", false});
  world.input().screenWidth = kWidth;
  world.input().screenHeight = kHeight;
  content::BuildGameScene(world);
  for (int f = 0; f < played; ++f) world.Frame(player.Apply(world, static_cast<uint64_t>(f)));
  EXPECT_EQ(Seen(world), left);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopLeaveTest,
                         ::testing::Values(LeaveCase{"ButtonPressable", false}, LeaveCase{"ButtonBlocked", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DesktopEventsTest, LosingTheFocusInTheMenuHoldsNothing) {
  Seconds(3.0);
  Push({FocusLost()});
  Frames(1);
  EXPECT_EQ(Seen(session->world()), PauseSeen{});
}

// The names of the shown widgets that the bot's badge covers, on the screen as it is laid now.
std::string BadgeCovers(engine::World& world, std::initializer_list<const char*> names) {
  world.Get<engine::UiSystem>().Layout();
  const engine::GameObject* pill = world.Find("botBadge_pill");
  if (pill == nullptr) return "no badge";
  const auto badge = pill->GetComponent<engine::RectTransform>()->screenRect();
  std::string covered;
  for (const char* name : names) {
    const engine::GameObject* widget = world.Find(name);
    if (widget == nullptr) return std::string("no ") + name;
    if (!widget->activeInHierarchy()) continue;
    const auto r = widget->GetComponent<engine::RectTransform>()->screenRect();
    if (badge.x < r.x + r.width && r.x < badge.x + badge.width && badge.y < r.y + r.height && r.y < badge.y + badge.height)
      covered += std::string(covered.empty() ? "" : " ") + name;
  }
  return covered;
}

TEST_F(DesktopEventsTest, BHandsTheRunToTheBotAndTakesItBack) {
  Frames(1);
  Push({KeyEvent(SDLK_b)});
  Frames(1);
  EXPECT_TRUE(session->botPlays());
  engine::GameObject* badge = session->world().Find("BotBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->activeSelf());
  for (int frame = 0; frame < 600 && session->world().Find("missionCard") == nullptr; ++frame) Frames(1);
  Seconds(1.0);  // the menu's top has slid in
  ASSERT_EQ(Game().Stategame(), State::menu);
  EXPECT_EQ(BadgeCovers(session->world(), {"coinTotal", "diamondTotal", "btnShop", "missionCard", "btnDaily"}), "") << "in the menu";
  Seconds(12.0);
  EXPECT_EQ(Game().Stategame(), State::playing) << "the bot pressed play itself";
  EXPECT_EQ(BadgeCovers(session->world(), {"runCoins", "runDiamonds", "runDistance", "btnPause"}), "") << "in the run";
  Push({KeyEvent(SDLK_b)});
  Frames(1);
  EXPECT_FALSE(session->botPlays());
  EXPECT_FALSE(badge->activeSelf());
}

// A quick drag, down, across and up before the next frame, is still a swipe to the next lane.
TEST_F(DesktopEventsTest, ADragInsideOneFrameIsASwipe) {
  IntoARun();
  Seconds(2.0);
  Character& runner = *session->world().FindObjectOfType<Character>();
  const float lane = runner.targetPosition.x;
  Push({Mouse(SDL_MOUSEBUTTONDOWN, 540, 1200), Mouse(SDL_MOUSEMOTION, 440, 1200), Mouse(SDL_MOUSEMOTION, 340, 1200),
        Mouse(SDL_MOUSEBUTTONUP, 340, 1200)});
  Frames(3);
  EXPECT_NE(runner.targetPosition.x, lane);
}

}  // namespace
}  // namespace hosts
