// The game-over panel's mission step: the labels and status marks at and below the target.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "progress/MissionManager.h"
#include "ui/PainelGameOver.h"

namespace {

TEST(PainelGameOverMission, ProgressAtTheTargetShowsTheRewardAndOneBelowShowsNothing) {
  struct Case {
    int books;
    const char* progress;
    const char* reward;
    bool done;
  } cases[] = {{4, "4/5", "0", false}, {5, "5/5", "3", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    GameScene scene;
    MissionManager& missions = MissionManager::Instance();
    missions.selectMission = 1;  // the book line's first step: 5 books for 3 diamonds
    missions.subMission = 0;
    missions.CurrentProgress(0);
    missions.MissionType(MissionType::MissionBook);
    scene.game->Book(c.books);
    GUIMannager& gui = GUIMannager::Instance();
    gui.pl_gameOver->SetActive(true);
    PainelGameOver& panel = *gui.pl_gameOver->GetComponent<PainelGameOver>();
    EXPECT_EQ(panel.txtProgress->text, c.progress);
    EXPECT_EQ(panel.txtReward->text, c.reward);
    EXPECT_EQ(panel.txtDescrition->text, "Collect 5 books");
    EXPECT_EQ(panel.iconStatu[0]->activeSelf(), !c.done);
    EXPECT_EQ(panel.iconStatu[1]->activeSelf(), c.done);
    EXPECT_EQ(panel.txtDistance->text, "Distance 0m");
  }
}

}  // namespace
