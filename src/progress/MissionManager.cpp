/*
 * Keeps the player's progress through the configured mission lines, chooses one open step to play
 * for and pays its reward. Awake reads the saved state and fits it onto the configured lines,
 * which must be filled in by then because the state takes its shape from them. SetMission then
 * picks a line and its first open step, and SetProgress or SetMissionComplete adds a run's result
 * to it. Both end in StoreProgress, which caps, pays and saves. The two indices `selectMission`
 * and `subMission` tie the configured step to its saved state, and CurrentStep guards their use.
 */
#include "progress/MissionManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Saturating.h"
#include "engine/storage/AtomicFile.h"
#include "progress/MissionsFile.h"
#include "progress/Savadata.h"
#include "ui/Localization.h"

namespace {

// Tells whether dropping a saved step would lose anything: an untouched step can go without a
// trace.
bool HoldsProgress(const MissionDate& step) { return step.completed || step.progress != 0; }

// The part before the last slash: "a/b/c.dat" gives "a/b", and a path without a slash gives an
// empty string.
std::string Folder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void MissionManager::Awake() {
  // The single-instance base's own creation step is not run: the missions file decides here.
  filePath = world().dataDir().empty() ? std::string() : world().dataDir() + "/Brimvault.dat";
  LoadingSave();
}

void MissionManager::LoadingSave() {
  // The fresh state comes before the early returns, so `saveMission` has one entry per configured
  // line and step whatever happens to the file. LineDone and Show index it on that understanding.
  saveMission = FreshState();
  if (filePath.empty()) return;
  // a write cut short by a crash or a kill left its temporary file; the file itself is whole
  engine::AtomicFile::RemoveLeftoverTemp(filePath);
  if (!engine::AtomicFile::Exists(filePath)) return;

  std::string why;
  const std::optional<std::string> bytes = engine::AtomicFile::Read(filePath, MissionsFile::kMaxFileBytes, &why);
  if (!bytes) {
    KeepAside(why);
    return;
  }
  const MissionsFile::ReadResult read = MissionsFile::Read(
      {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  if (!read.missions) {
    KeepAside(read.error);
    return;
  }
  if (Fit(*read.missions)) {
    // The lines were changed since the file was written: keep the old file whole, and write
    // at once what still fits so a crash cannot fall back to a fresh state.
    KeepAside("it holds progress on lines or steps the game no longer has");
    // If the old file could not be moved aside, KeepAside has just blocked writes, and this call
    // logs an error instead of overwriting it.
    SaveData();
  }
}

std::vector<Missions> MissionManager::FreshState() const {
  std::vector<Missions> fresh(missions.size());
  for (std::size_t line = 0; line < missions.size(); ++line) {
    fresh[line].missionDates.assign(missions[line].mission.size(), MissionDate(false, 0));
  }
  return fresh;
}

// Copies saved steps by position, so reordering the configured lines would hand progress to the
// wrong mission. If the file has three steps for a line that now has two, the third is dropped,
// and it counts as lost only when it held progress.
bool MissionManager::Fit(const std::vector<Missions>& loaded) {
  bool lost = false;
  for (std::size_t line = 0; line < loaded.size(); ++line) {
    const std::vector<MissionDate>& steps = loaded[line].missionDates;
    // A line beyond the configured ones has room for 0 steps, so each of its steps goes to the
    // loss test below.
    const std::size_t kept = line < saveMission.size() ? saveMission[line].missionDates.size() : 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
      if (step < kept) {
        saveMission[line].missionDates[step] = steps[step];
      } else if (HoldsProgress(steps[step])) {
        lost = true;
      }
    }
  }
  if (loaded.size() < saveMission.size()) {
    world().log().Info("Missions file " + filePath + " holds " + std::to_string(loaded.size()) +
                       " lines for " + std::to_string(saveMission.size()) +
                       " configured; the missing ones start fresh");
  }
  return lost;
}

void MissionManager::KeepAside(const std::string& why) {
  const std::string aside = engine::AtomicFile::KeepAside(filePath);
  if (aside.empty()) {
    writesBlocked = true;
    world().log().Error("Missions file " + filePath + " is kept as it is and never overwritten (" +
                        why + "): it could not be moved aside");
    return;
  }
  world().log().Warning("Missions file " + filePath + " kept aside as " + aside + " (" + why + ")");
}

void MissionManager::SetMission() {
  // With no lines configured this stays true, which keeps the draw below from running on an empty
  // list. A line without steps counts as done as well.
  allMissionsDone = true;
  for (std::size_t line = 0; line < missions.size(); ++line) {
    if (!LineDone(line)) allMissionsDone = false;
  }
  if (allMissionsDone) {
    // Nothing is left to play for: no more draws, and no step to pay again.
    selectMission = -1;
    // An index of -1 makes CurrentStep return null, which is how the other methods know that there
    // is no mission.
    subMission = -1;
    currentProgress = 0;
    Show();
    return;
  }

  // A line whose steps are all completed is drawn again; one with an open step always exists.
  do {
    selectMission = world().random().Range(0, static_cast<int>(missions.size()));
  } while (LineDone(static_cast<std::size_t>(selectMission)));
  missionType = missions[selectMission].missionType;

  const std::vector<MissionDate>& steps = saveMission[selectMission].missionDates;
  // The drawn line is not done, so an open step is always found and the index is valid.
  const auto open = std::find_if(steps.begin(), steps.end(),
                                 [](const MissionDate& step) { return !step.completed; });
  subMission = static_cast<std::int32_t>(open - steps.begin());
  // Progress starts again from the saved value, so a run's distance that never completed its step
  // is dropped here.
  currentProgress = steps[subMission].progress;
  Show();
}

bool MissionManager::LineDone(std::size_t line) const {
  const std::vector<MissionDate>& steps = saveMission[line].missionDates;
  return std::all_of(steps.begin(), steps.end(), [](const MissionDate& step) { return step.completed; });
}

const TypeMission* MissionManager::CurrentStep() const {
  if (selectMission < 0 || static_cast<std::size_t>(selectMission) >= missions.size()) return nullptr;
  const std::vector<TypeMission>& steps = missions[selectMission].mission;
  if (subMission < 0 || static_cast<std::size_t>(subMission) >= steps.size()) return nullptr;
  return &steps[subMission];
}

void MissionManager::Show() {
  const TypeMission* step = CurrentStep();
  if (step == nullptr) {
    missionDescription = Portuguese() ? allDoneDescriptionPt : allDoneDescriptionIn;
    icon = allDoneIcon;
    missionReward.clear();
    missionProgress.clear();
    return;
  }
  missionDescription = Portuguese() ? step->descriptionPt : step->descriptionIn;
  icon = missions[selectMission].icon;
  missionReward = std::to_string(step->rewards);
  // This shows the saved progress, not `currentProgress`, so run distance held only in memory does
  // not appear on the label.
  missionProgress = std::to_string(saveMission[selectMission].missionDates[subMission].progress) +
                    " / " + std::to_string(step->misson);
}

void MissionManager::SetProgress(int value) {
  if (CurrentStep() == nullptr) return;
  // The saturating add stops at the integer limit, where a plain sum could overflow and turn a
  // large count negative.
  currentProgress = engine::SaturatingAdd(currentProgress, value);
  StoreProgress();
}

void MissionManager::SetMissionComplete(int value) {
  const TypeMission* step = CurrentStep();
  if (step == nullptr) return;
  currentProgress = engine::SaturatingAdd(currentProgress, value);
  // A run's distance stays in memory until it completes the step.
  if (currentProgress < step->misson) return;
  StoreProgress();
}

// Needs a current step, since the pointer is used unchecked; both callers test for one first.
void MissionManager::StoreProgress() {
  const TypeMission& step = *CurrentStep();
  MissionDate& saved = saveMission[selectMission].missionDates[subMission];
  if (currentProgress >= step.misson) {
    currentProgress = step.misson;
    // a step pays once: the game overs of a continued run reach this again until the next mission
    if (!saved.completed) Savadata::Instance().SetDiamont(step.rewards);
    // Set only after the payment test above has read the old value; setting it earlier would stop
    // the reward from being paid at all.
    saved.completed = true;
  }
  saved.progress = currentProgress;
  SaveData();
}

int MissionManager::GetValueMission() const {
  const TypeMission* step = CurrentStep();
  return step ? step->misson : 0;
}

int MissionManager::GetRewardMission() const {
  const TypeMission* step = CurrentStep();
  return step ? step->rewards : 0;
}

const std::string& MissionManager::GetIconMission() const {
  return CurrentStep() ? missions[selectMission].icon : allDoneIcon;
}

std::string MissionManager::GetDescriptionMission() const {
  const TypeMission* step = CurrentStep();
  if (step == nullptr) return Portuguese() ? allDoneDescriptionPt : allDoneDescriptionIn;
  return Portuguese() ? step->descriptionPt : step->descriptionIn;
}

// the language the screens speak: the device's unless the player chose another
bool MissionManager::Portuguese() const { return world().Get<Localization>().language() == Language::Portuguese; }

// An empty description, as before the first Show, stays empty. The reward and progress labels are
// plain numbers and need no change with the language.
void MissionManager::ShowLanguage() {
  if (!missionDescription.empty()) missionDescription = GetDescriptionMission();
}

void MissionManager::SaveData() {
  if (filePath.empty()) return;
  if (writesBlocked) {
    world().log().Error("Missions file " + filePath + " not written: the unreadable file there is kept");
    return;
  }
  const std::vector<std::uint8_t> bytes = MissionsFile::Write(saveMission);
  std::string error;
  // The folder is made first, so that a data folder that does not exist yet does not make the
  // write fail.
  engine::AtomicFile::MakeFolders(Folder(filePath));
  if (!engine::AtomicFile::Write(filePath, {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                                 &error)) {
    world().log().Error("Missions file " + filePath + " could not be written: " + error);
  }
}
