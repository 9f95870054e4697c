/*
 * Ties one game world to its fingers, recording, optional bot and replay shelf. Frame drives them
 * in a fixed order: input first, then the world, then what its new state calls for, a summary at a
 * game over or an answer to the shelf. Presses, whether a host's or the bot's, are noted in the
 * same recording.
 */
#include "hosts/common/GameSession.h"

#include <algorithm>

#include "bot/Bot.h"
#include "bot/PlayerControls.h"
#include "content/BotBadge.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "game/TypeCharacter.h"
#include "hosts/common/ReplayLibrary.h"

namespace hosts {

// The fingers keep a reference to the world's input, so the world has to be declared, and so
// built, before them.
GameSession::GameSession(const engine::WorldConfig& config)
    : seed(config.seed), game(std::make_unique<engine::World>(config)), pointers(game->input()), dataDir(config.dataDir) {}

GameSession::~GameSession() {
  recording.Finish();
  player.reset();  // the bot, then the world it looks at
}

void GameSession::Resize(int pixelWidth, int pixelHeight) {
  // At least one pixel each way, so a window shrunk to nothing never gives the game a zero size.
  game->input().screenWidth = std::max(pixelWidth, 1);
  game->input().screenHeight = std::max(pixelHeight, 1);
}

bool GameSession::Record(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no folder for the recordings";
    return false;
  }
  if (!recording.Start(*game, seed, path, error)) return false;
  recordingFile = path;
  return true;
}

void GameSession::BuildScene() {
  content::BuildGameScene(*game);
  botBadge = &content::BuildBotBadge(*game);
  manager = game->FindObjectOfType<GameManager>();
  shelf = ReplayShelf::Of(*game);
}

double GameSession::FrameTime(double realSeconds) {
  // a clock that stepped back counts as no time
  return std::clamp(realSeconds, 0.0, kLongestFrame);
}

void GameSession::Frame(double realSeconds) {
  const double seconds = FrameTime(realSeconds);
  if (player) player->BeforeFrame(*game, seconds);
  // Captured after the bot's turn and before the world's frame, with the same clamped time the
  // world is given.
  recording.Capture(game->input(), seconds);
  game->Frame(seconds);
  if (player) player->AfterFrame(*game);
  pointers.FrameDone();
  NoteRunEnd();
  AnswerShelf();
}

void GameSession::NoteRunEnd() {
  GameManager* gm = manager.Get();
  const bool over = gm && gm->Stategame() == State::gameOver;
  // Acts once per game over, on the frame it begins, and only for a longer run. The best starts at
  // -1, so a first run of 0 still gets its summary.
  if (over && !wasOver && !recordingFile.empty() && gm->Distance() > bestDistance) {
    bestDistance = gm->Distance();
    const auto& avatars = gm->characteres.avatars;
    const size_t i = static_cast<size_t>(gm->currentAvatar);
    ReplayLibrary::WriteSummary(recordingFile, bestDistance, i < avatars.size() ? TypeCharacterName(avatars[i].type) : "");
  }
  wasOver = over;
}

void GameSession::AnswerShelf() {
  ReplayShelf* s = shelf.Get();
  if (!s) return;
  std::string path;
  const ReplayShelf::Request r = s->TakeRequest(path);
  if (r == ReplayShelf::Request::None) return;
  if (r == ReplayShelf::Request::List) {
    s->SetEntries(ReplayLibrary::List(dataDir));
    return;
  }
  // Only the list is answered here; another request waits for TakeShelfRequest, and a newer one
  // replaces it.
  hostRequest = r;
  hostRequestPath = path;
}

ReplayShelf::Request GameSession::TakeShelfRequest(std::string& path) {
  const ReplayShelf::Request r = hostRequest;
  path = hostRequestPath;
  hostRequest = ReplayShelf::Request::None;
  hostRequestPath.clear();
  return r;
}

void GameSession::Leave() {
  pointers.CancelAll();
  if (bot::PlayerControls::Leave(*game)) recording.Leave();
}

bool GameSession::Press(std::string_view control) {
  // Checked before noting, so a control that is not available leaves no press in the recording.
  if (!bot::PlayerControls::Available(*game, control)) return false;
  recording.Press(control);
  return bot::PlayerControls::Press(*game, control);
}

bool GameSession::ToggleBot() {
  if (player) {
    player.reset();
  } else {
    player = std::make_unique<bot::Bot>(*bot::BotSkill::Named("good"), seed);
    player->onPress = [this](std::string_view control) { recording.Press(control); };
  }
  if (engine::GameObject* badge = botBadge.Get()) badge->SetActive(player != nullptr);
  return player != nullptr;
}

}  // namespace hosts
