/*
 * Pins how a MissionManager chooses a mission, counts progress towards its target, pays diamonds
 * and stores the state. A test may first plant a missions file, then Start builds the manager from
 * TestLine lines, SetMission makes the choice, and SetProgress or SetMissionComplete moves it on.
 * Results are checked in the manager's fields, in the diamond balance and in the file read back
 * from disk. The file has to be planted before Start and the choice made before any progress.
 * Payments are measured against a balance taken just before, so the starting amount doesn't
 * matter.
 */
#include "progress/MissionManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "MissionTestWorld.h"
#include "progress/MissionsFile.h"

namespace {

using MT = MissionType;

class MissionManagerTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so a world started in one test ends with
  // that test.
  MissionTestWorld game;
};

// The two lines differ in length, three steps against two, so state laid out for the wrong line
// shows up in the sizes.
std::vector<MissionsObject> BookAndRun() {
  return {TestLine(MT::MissionBook, {5, 10, 20}), TestLine(MT::MissionRun, {500, 1000})};
}

TEST_F(MissionManagerTest, WithNoFileEveryStepIsOpenAndTheFirstMissionIsStepZero) {
  // The saved state is looked at before SetMission: one entry for each line and one date for each
  // step must exist as soon as the manager is created.
  MissionManager& m = game.Start(BookAndRun());
  ASSERT_EQ(m.saveMission.size(), 2u);
  EXPECT_EQ(m.saveMission[0].missionDates, std::vector<MissionDate>(3, MissionDate(false, 0)));
  EXPECT_EQ(m.saveMission[1].missionDates, std::vector<MissionDate>(2, MissionDate(false, 0)));
  EXPECT_EQ(m.filePath, (game.folder() / "Brimvault.dat").string());

  m.SetMission();
  EXPECT_EQ(m.subMission, 0);
  EXPECT_EQ(m.CurrentProgress(), 0);
  // The choice may land on either line, so the expected values are looked up through selectMission
  // instead of being written out.
  EXPECT_EQ(m.MissionType(), m.missions[m.selectMission].missionType);
  EXPECT_EQ(m.missionProgress, "0 / " + std::to_string(m.GetValueMission()));
  EXPECT_EQ(m.GetIconMission(), m.missions[m.selectMission].icon);
  EXPECT_EQ(m.icon, m.GetIconMission());
  EXPECT_FALSE(std::filesystem::exists(game.missionsFile())) << "nothing is written before a run";
}

TEST_F(MissionManagerTest, TheRandomChoiceReachesEveryLine) {
  // With three lines and an even, independent pick, forty seeds would miss a given line with a
  // chance of (2/3)^40, about one in ten million. The seeds are fixed, so the outcome doesn't
  // change from run to run.
  std::vector<bool> seen(3, false);
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    MissionManager& m = game.Start({TestLine(MT::MissionBook, {5}), TestLine(MT::MissionCup, {5}),
                                    TestLine(MT::MissionHammer, {5})},
                                   "English", seed);
    m.SetMission();
    // at() throws on an index outside the three lines, where plain indexing would write out of
    // bounds.
    seen.at(m.selectMission) = true;
  }
  EXPECT_EQ(seen, std::vector<bool>(3, true));
}

TEST_F(MissionManagerTest, ProgressReachingTheTargetCompletesPaysAndSaves) {
  game.WriteFile({Saved({{false, 4}, {false, 0}, {false, 0}})});
  MissionManager& m = game.Start({TestLine(MT::MissionBook, {5, 10, 20})});
  m.SetMission();
  EXPECT_EQ(m.missionProgress, "4 / 5");
  EXPECT_EQ(m.missionReward, "10");
  const int before = game.diamonds();

  // 4 + 3 would make 7, so the sum has to be held at the target 5. Step 0 of a TestLine pays 10.
  m.SetProgress(3);
  EXPECT_EQ(m.CurrentProgress(), 5) << "progress never passes the target";
  EXPECT_EQ(game.diamonds(), before + 10);
  EXPECT_EQ(game.FileState(), (std::vector<Missions>{Saved({{true, 5}, {false, 0}, {false, 0}})}));
  EXPECT_EQ(m.subMission, 0) << "the current step stays until the next choice";

  // Only this call moves on: step 0 is now completed, so the first open step is 1, with its own
  // target of 10 and no progress.
  m.SetMission();
  EXPECT_EQ(m.subMission, 1);
  EXPECT_EQ(m.missionProgress, "0 / 10");
}

TEST_F(MissionManagerTest, ProgressShortOfTheTargetIsSavedEveryTime) {
  MissionManager& m = game.Start({TestLine(MT::MissionHammer, {5})});
  m.SetMission();
  const int before = game.diamonds();
  // 2 and then 1 stay below the target 5, so both calls must write the file and neither may pay.
  m.SetProgress(2);
  EXPECT_EQ(game.FileState(), (std::vector<Missions>{Saved({{false, 2}})}));
  m.SetProgress(1);
  EXPECT_EQ(game.FileState(), (std::vector<Missions>{Saved({{false, 3}})}));
  EXPECT_EQ(game.diamonds(), before);

  // and it survives a restart
  MissionManager& again = game.Start({TestLine(MT::MissionHammer, {5})});
  // The second Start destroyed the first world, so m refers to a dead manager from here on and
  // only again may be used.
  again.SetMission();
  EXPECT_EQ(again.CurrentProgress(), 3);
  EXPECT_EQ(again.missionProgress, "3 / 5");
}

TEST_F(MissionManagerTest, RunDistanceLivesInMemoryUntilItCompletesTheStep) {
  MissionManager& m = game.Start({TestLine(MT::MissionRun, {500, 1000})});
  m.SetMission();
  const int before = game.diamonds();

  // 120 of 500 shows in CurrentProgress while the saved date stays at 0 and no file appears. Run
  // distance is therefore held apart from saveMission, unlike what SetProgress adds.
  m.SetMissionComplete(120);
  EXPECT_EQ(m.CurrentProgress(), 120);
  EXPECT_FALSE(std::filesystem::exists(game.missionsFile()));
  EXPECT_EQ(m.saveMission[0].missionDates[0], MissionDate(false, 0));

  // 400 alone is short of 500, so completion proves that the calls add up: 120 + 400 = 520, held
  // at 500. Only now is the file written.
  m.SetMissionComplete(400);
  EXPECT_EQ(m.CurrentProgress(), 500);
  EXPECT_EQ(game.diamonds(), before + 10);
  EXPECT_EQ(game.FileState(), (std::vector<Missions>{Saved({{true, 500}, {false, 0}})}));
}

TEST_F(MissionManagerTest, RunDistanceShortOfTheTargetIsForgottenAtTheNextChoice) {
  MissionManager& m = game.Start({TestLine(MT::MissionRun, {500})});
  m.SetMission();
  m.SetMissionComplete(120);
  // Choosing again picks the same step, since it is the only one, but the 120 was never saved and
  // the count starts from 0.
  m.SetMission();
  EXPECT_EQ(m.CurrentProgress(), 0);
}

// The step stays the current one until the next mission is chosen, so a continued run's later
// game overs complete it again: it must not pay again.
TEST_F(MissionManagerTest, ACompletedStepCompletedAgainStoresTheTargetAndPaysOnce) {
  MissionManager& m = game.Start({TestLine(MT::MissionCup, {5, 10})});
  m.SetMission();
  const int before = game.diamonds();
  // The first call overshoots, 7 against a target of 5, and pays. The amount is measured here and
  // compared again after the later calls.
  m.SetProgress(7);
  const int paid = game.diamonds() - before;
  EXPECT_GT(paid, 0);
  m.SetProgress(2);
  // Adding zero matters too: the total still stands at the target, so a check on the total alone
  // would pay a second time.
  m.SetProgress(0);
  EXPECT_EQ(m.subMission, 0);
  EXPECT_EQ(m.CurrentProgress(), 5);
  EXPECT_EQ(game.diamonds(), before + paid);
  EXPECT_EQ(game.FileState(), (std::vector<Missions>{Saved({{true, 5}, {false, 0}})}));
}

TEST_F(MissionManagerTest, TheDescriptionFollowsTheSystemLanguage) {
  struct Case {
    const char* language;
    const char* description;
  };
  // Portuguese has a text of its own, and the other languages tried here fall back to the English
  // one. The language is part of the world's configuration, so each case needs a new Start.
  for (const Case& c : {Case{"Portuguese", "Alvo 5"}, Case{"English", "Target 5"}, Case{"Spanish", "Target 5"},
                        Case{"Unknown", "Target 5"}}) {
    MissionManager& m = game.Start({TestLine(MT::MissionBook, {5})}, c.language);
    m.SetMission();
    EXPECT_EQ(m.missionDescription, c.description) << c.language;
    EXPECT_EQ(m.GetDescriptionMission(), c.description) << c.language;
  }
}

TEST_F(MissionManagerTest, OnceEveryStepIsDoneTheChoiceStopsAndNothingIsPaidAgain) {
  // Every step in both lines is already completed, so SetMission has nothing left to choose.
  game.WriteFile({Saved({{true, 5}}), Saved({{true, 500}, {true, 1000}})});
  MissionManager& m = game.Start({TestLine(MT::MissionBook, {5}), TestLine(MT::MissionRun, {500, 1000})},
                                 "Portuguese");
  m.SetMission();
  EXPECT_TRUE(m.AllMissionsDone());
  EXPECT_EQ(m.missionDescription, m.allDoneDescriptionPt);
  EXPECT_EQ(m.GetDescriptionMission(), m.allDoneDescriptionPt);
  EXPECT_EQ(m.missionProgress, "");
  // With no current step there is no target or reward to look up, and both getters must answer 0.
  EXPECT_EQ(m.GetValueMission(), 0);
  EXPECT_EQ(m.GetRewardMission(), 0);

  const int before = game.diamonds();
  // Raw bytes are compared, not the decoded state, so a rewrite that encodes the same missions
  // differently is noticed as well.
  const auto bytes = game.FileBytes();
  m.SetProgress(10);
  m.SetMissionComplete(5000);
  EXPECT_EQ(game.diamonds(), before);
  EXPECT_EQ(game.FileBytes(), bytes);
}

TEST_F(MissionManagerTest, AFinishedLineIsNeverChosenWhileAnotherIsOpen) {
  game.WriteFile({Saved({{true, 5}}), Saved({{true, 500}, {false, 20}}), Saved({{true, 3}})});
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    MissionManager& m = game.Start(
        {TestLine(MT::MissionBook, {5}), TestLine(MT::MissionRun, {500, 1000}), TestLine(MT::MissionCup, {3})},
        "English", seed);
    m.SetMission();
    EXPECT_FALSE(m.AllMissionsDone());
    EXPECT_EQ(m.selectMission, 1);
    EXPECT_EQ(m.subMission, 1);
    EXPECT_EQ(m.MissionType(), MT::MissionRun);
    EXPECT_EQ(m.CurrentProgress(), 20);
  }
}

TEST_F(MissionManagerTest, NoLinesAtAllMeansAllDoneRatherThanAFault) {
  MissionManager& m = game.Start({});
  m.SetMission();
  EXPECT_TRUE(m.AllMissionsDone());
  // There is no saved entry to add the progress to, so the call must do nothing and leave no file
  // behind.
  m.SetProgress(3);
  EXPECT_FALSE(std::filesystem::exists(game.missionsFile()));
}

TEST_F(MissionManagerTest, AWorldWithoutADataFolderKeepsTheMissionsInMemory) {
  // This world is built by hand because Start always passes the fixture's own folder.
  engine::World world(engine::WorldConfig{1, "", "English", false});
  // The lines are set inside the template's builder, so the manager already has them when
  // Instantiate finishes creating it.
  const engine::Template& manager = world.templates().Add({"MissionManager", "Untagged", [](engine::GameObject& root) {
                                                             root.AddComponent<MissionManager>().missions = {
                                                                 TestLine(MT::MissionBook, {5})};
                                                           }});
  MissionManager& m = *world.Instantiate(manager).GetComponent<MissionManager>();
  EXPECT_EQ(m.filePath, "");
  m.SetMission();
  m.SetProgress(5);
  EXPECT_TRUE(m.saveMission[0].missionDates[0].completed);
  // Joining a missing folder and the file name with a slash would give this path at the root of
  // the disk.
  EXPECT_FALSE(std::filesystem::exists("/Brimvault.dat"));
}

TEST_F(MissionManagerTest, AFailedWriteIsLoggedAndTheStateKept) {
  MissionManager& m = game.Start({TestLine(MT::MissionBook, {5})});
  // A directory can't be opened as a file for writing, so the save fails even for a user with full
  // rights. It is made after Start, so the manager doesn't meet it while being created.
  std::filesystem::create_directories(game.missionsFile());  // a folder where the file belongs
  m.SetMission();
  m.SetProgress(2);
  // The failed save must not undo the progress already counted in memory.
  EXPECT_EQ(m.saveMission[0].missionDates[0], MissionDate(false, 2));
  EXPECT_TRUE(game.world().log().Contains("could not be written"));
}

}  // namespace
