/*
 * Opening the panel writes the run's figures, hands the run's progress to the missions manager and
 * then decides which continue buttons can be pressed. Both ways of continuing close the panel,
 * bring the HUD back and call ContinueGame: the diamond one as soon as the payment is accepted,
 * the video one from the ad's success callback. What has been handed over is remembered in the
 * GameManager, because one run can reach this panel several times.
 */
#include "ui/PainelGameOver.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/MissionManager.h"
#include "progress/Savadata.h"
#include "ui/AdsCalls.h"
#include "ui/AudioCalls.h"
#include "ui/GUIMannager.h"
#include "ui/Localization.h"
#include "ui/MissionIcon.h"
#include "ui/effects/UI_Pong.h"

namespace {

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

// An index past the list or an empty reference is passed over, so a panel may have fewer marks.
void Mark(const std::vector<engine::Ref<engine::GameObject>>& marks, size_t index, bool active) {
  if (index < marks.size())
    if (engine::GameObject* o = marks[index].Get()) o->SetActive(active);
}

void ShowHud() {
  if (engine::GameObject* hud = GUIMannager::Instance().pl_game.Get()) hud->SetActive(true);
}

}  // namespace

void PainelGameOver::OnEnable() {
  GameManager& game = GameManager::Instance();
  const Localization& strings = world().Get<Localization>();
  Write(txtDiamontValue, strings.Number(continueDiamont));
  Write(txtScore, strings.Number(game.Scores()));
  Write(txtDiamont, strings.Number(game.Diamont()));
  Write(txtBook, strings.Number(game.Book()));
  Write(txtHammer, strings.Number(game.Hammer()));
  Write(txtcup, strings.Number(game.Cup()));
  Write(txtDistance, strings.Format("distanceRun", {game.Distance()}));
  CheckQuest();
  // by now the run's diamonds and any mission reward are in the stored total
  if (engine::Button* b = btnDiamont.Get()) b->interactable = Savadata::Instance().GetDiamont() >= continueDiamont;
  if (engine::Button* b = btnVideo.Get()) b->interactable = ui_ads::ChecksRewardedAd();
  if (UI_Pong* p = pong.Get()) StartRoutine(p->OpeningAction());
  ui_audio::MuteButton();
}

void PainelGameOver::CheckQuest() {
  GameManager& game = GameManager::Instance();
  MissionManager& missions = MissionManager::Instance();
  // a run's counters go on through its continues: each game over gives what is new since the last
  GameManager::MissionCounted& counted = game.missionCounted;
  switch (missions.MissionType()) {
    // A run that ends at 500, continues and ends again at 800 gives 500 the first time and 300 the
    // second.
    case MissionType::MissionRun: missions.SetMissionComplete(game.Distance() - counted.distance); break;
    case MissionType::MissionBook: missions.SetProgress(game.Book() - counted.book); break;
    case MissionType::MissionHammer: missions.SetProgress(game.Hammer() - counted.hammer); break;
    case MissionType::MissionCup: missions.SetProgress(game.Cup() - counted.cup); break;
    default: break;
  }
  // All four totals are stored, whichever one the mission used: if the mission is of another kind
  // at the next game over, it is given only what was gained after this one. This has to follow the
  // switch, which needs the old values.
  counted = {game.Distance(), game.Book(), game.Hammer(), game.Cup()};
  if (engine::Image* image = icon.Get()) {
    image->shape = engine::Image::Shape::Icon;
    image->icon = MissionIcon(missions.GetIconMission());
  }
  Write(txtDescrition, missions.GetDescriptionMission());
  // The reward is the mission's, open or done, as the menu shows it; with every mission done
  // there is no progress or reward to show, as in the menu, and the tick stands.
  const bool allDone = missions.AllDone();
  const Localization& strings = world().Get<Localization>();
  Write(txtProgress, allDone ? std::string() : strings.Number(missions.CurrentProgress()) + "/" +
                                                   strings.Number(missions.GetValueMission()));
  const bool done = allDone || missions.CurrentProgress() >= missions.GetValueMission();
  Write(txtReward, allDone ? std::string() : strings.Number(missions.GetRewardMission()));
  // Mark 0 stands for an open mission and mark 1 for a finished one; they get opposite states, so
  // one never shows beside the other.
  Mark(iconStatu, 0, !done);
  Mark(iconStatu, 1, done);
}

void PainelGameOver::BtnContinueDiamont() {
  // When the payment is refused the press ends here, with the panel still open and the run not
  // continued.
  if (!Savadata::Instance().UseDiamont(continueDiamont)) return;
  ui_audio::Shot("diamont");
  if (UI_Pong* p = pong.Get()) StartRoutine(p->ClosingAction());
  ShowHud();
  GameManager::Instance().ContinueGame();
  ui_audio::MuteButton();
}

void PainelGameOver::BtnContinueVideo() {
  // The ad answers through callbacks that may come after the panel is gone, so they hold a Ref and
  // test it rather than use a bare this.
  const engine::Ref<PainelGameOver> self(this);
  ui_ads::ShowRewardedAd([self] { if (self) self->Success(); }, [self] { if (self) self->Skip(); },
                         [self] { if (self) self->Failed(); });
}

void PainelGameOver::Success() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->ClosingAction());
  ShowHud();
  GameManager::Instance().ContinueGame();
  ui_audio::MuteButton();
  ui_ads::ShowBanner();
}

// Without the reward the run is not continued and the panel is not closed, so the player can still
// choose another way on.
void PainelGameOver::Skip() { ui_ads::ShowBanner(); }
void PainelGameOver::Failed() { ui_ads::ShowBanner(); }

// No progress is handed over here, since CheckQuest did that when the panel opened.
void PainelGameOver::BtnRestart() {
  GameManager::Instance().Restart();
  ui_audio::MuteButton();
}
