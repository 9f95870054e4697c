#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/Singleton.h"
#include "progress/Missions.h"
#include "progress/MissionsObject.h"

// The player's missions: picks the current one when the loading screen ends, shows it on the
// menu, takes each run's result, pays rewards in diamonds and keeps the saved progress in the
// missions file ("/Brimvault.dat" in the data folder).
class MissionManager : public Singleton<MissionManager> {
 public:
  // The designer's mission lines; their order is the order of the saved state.
  std::vector<MissionsObject> missions;

  // What the menu's mission labels and image show. The menu reads them; nothing else
  // writes them.
  std::string missionDescription;
  std::string missionReward;
  std::string missionProgress;
  std::string icon;

  // Shown instead of a mission once every step of every line is done.
  std::string allDoneDescriptionPt = "Todas as missões foram cumpridas!";
  std::string allDoneDescriptionIn = "All missions done!";
  std::string allDoneIcon;

  std::int32_t selectMission = 0;
  std::int32_t subMission = 0;
  std::int32_t currentProgress = 0;  // the current step's progress, ahead of the file for runs
  ::MissionType missionType = ::MissionType::MissionRun;
  std::string filePath;  // "" when the world keeps no files: the missions then live in memory
  std::vector<Missions> saveMission;

  // Creation: finds the missions file and reads it, or builds a fresh state.
  void Awake() override;

  // Chooses and shows the current mission; called each time the loading screen ends.
  void SetMission();
  // A book, hammer or cup mission's count from a run; saves every time.
  void SetProgress(int value);
  // A run mission's distance; saves only when the step gets completed.
  void SetMissionComplete(int value);

  int GetValueMission() const;
  // Every line of missions finished: there is no current mission.
  bool AllDone() const { return CurrentStep() == nullptr; }
  int GetRewardMission() const;
  const std::string& GetIconMission() const;
  // In the language in use, asked anew on every call.
  std::string GetDescriptionMission() const;
  // The shown description again, in the language now in use.
  void ShowLanguage();

  // Writes the missions file now.
  void SaveData();

  ::MissionType MissionType() const { return missionType; }
  void MissionType(::MissionType value) { missionType = value; }
  int CurrentProgress() const { return currentProgress; }
  void CurrentProgress(int value) { currentProgress = value; }

  // Every step of every line is completed: there is no current mission to play for.
  bool AllMissionsDone() const { return allMissionsDone; }

 private:
  void LoadingSave();
  std::vector<Missions> FreshState() const;
  // Takes a read file's state onto the configured lines; true when the file held progress
  // the configured lines have no place for.
  bool Fit(const std::vector<Missions>& loaded);
  void KeepAside(const std::string& why);
  bool LineDone(std::size_t line) const;
  const TypeMission* CurrentStep() const;
  // Completes the current step when its target is reached, stores the progress and saves.
  void StoreProgress();
  bool Portuguese() const;
  void Show();

  bool allMissionsDone = false;
  bool writesBlocked = false;  // a bad file could not be moved aside: never overwrite it
};
