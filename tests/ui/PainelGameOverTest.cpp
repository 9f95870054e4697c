// The game-over panel's mission step: the labels and status marks at and below the target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "progress/MissionManager.h"
#include "progress/Savadata.h"
#include "ui/PainelGameOver.h"

namespace {

// The reward shows for an open mission as for a done one, as the menu shows it; the status
// mark tells them apart. With every mission done there is no progress or reward to show.
TEST(PainelGameOverMission, TheMissionsRewardShowsOpenOrDoneAndTheMarkTellsWhich) {
  struct Case {
    int books;
    int line;  // the book line, or past the last line: every mission done
    const char* progress;
    const char* reward;
    const char* description;
    bool done;
  } cases[] = {{4, 1, "4/5", "3", "Collect 5 books", false},
               {5, 1, "5/5", "3", "Collect 5 books", true},
               {5, 99, "", "", "All missions done!", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    GameScene scene;
    MissionManager& missions = MissionManager::Instance();
    missions.selectMission = c.line;  // the book line's first step: 5 books for 3 diamonds
    missions.subMission = 0;
    missions.CurrentProgress(0);
    missions.MissionType(MissionType::MissionBook);
    scene.game->Book(c.books);
    GUIMannager& gui = GUIMannager::Instance();
    gui.pl_gameOver->SetActive(true);
    PainelGameOver& panel = *gui.pl_gameOver->GetComponent<PainelGameOver>();
    EXPECT_EQ(panel.txtProgress->text, c.progress);
    EXPECT_EQ(panel.txtReward->text, c.reward);
    EXPECT_EQ(panel.txtDescrition->text, c.description);
    EXPECT_EQ(panel.iconStatu[0]->activeSelf(), !c.done);
    EXPECT_EQ(panel.iconStatu[1]->activeSelf(), c.done);
    EXPECT_EQ(panel.txtDistance->text, "Distance 0m");
  }
}

// A continued run keeps its counters, and each of its game overs opens this panel again: the
// missions get only what is new since the last one, and a completed step is paid once.
TEST(PainelGameOverMission, AContinuedRunsGameOversCountWhatIsNewAndPayAStepOnce) {
  struct Case {
    const char* name;
    MissionType type;
    int line;
    void (*gather)(GameManager&, int);  // sets the run's counter
    std::vector<int> counterAtEachGameOver;
    std::vector<const char*> progressShown;
    std::vector<int> diamondsPaid;  // the stored balance's rise at each game over
  } cases[] = {
      {"books, 2 and then 4 in all", MissionType::MissionBook, 1, [](GameManager& g, int n) { g.Book(n); },
       {2, 4, 6, 6}, {"2/5", "4/5", "5/5", "5/5"}, {0, 0, 3, 0}},
      {"a run of 300 m, then 600 m in all, of 500", MissionType::MissionRun, 0,
       [](GameManager& g, int n) { g.distance = n; }, {300, 600, 900}, {"300/500", "500/500", "500/500"}, {0, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene scene;
    MissionManager& missions = MissionManager::Instance();
    missions.selectMission = c.line;
    missions.subMission = 0;
    missions.CurrentProgress(0);
    missions.MissionType(c.type);
    GUIMannager& gui = GUIMannager::Instance();
    PainelGameOver& panel = *gui.pl_gameOver->GetComponent<PainelGameOver>();
    for (size_t i = 0; i < c.counterAtEachGameOver.size(); ++i) {
      c.gather(*scene.game, c.counterAtEachGameOver[i]);
      const int before = Savadata::Instance().GetDiamont();
      gui.pl_gameOver->SetActive(true);
      EXPECT_EQ(panel.txtProgress->text, c.progressShown[i]) << "game over " << i;
      EXPECT_EQ(Savadata::Instance().GetDiamont() - before, c.diamondsPaid[i]) << "game over " << i;
      gui.pl_gameOver->SetActive(false);  // the continue
    }
  }
}

}  // namespace
