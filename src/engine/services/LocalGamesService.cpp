/*
 * Plays a games service against a profile held in memory and, given a path, in a file. The
 * constructor loads that file; definitions then decide which ids are accepted, and reports count
 * only while signed in. An accepted report changes the profile, saves it at once and posts its
 * answer to the mailbox, so callbacks run from Pump and not inside the call that asked. Unlocks
 * also queue a toast, using strings and profile records set aside beforehand.
 */
#include "engine/services/LocalGamesService.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {
int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
// Scores returns a reference, so a leaderboard without scores needs an empty list that outlives
// the call.
const std::vector<GamesProfile::Score> kNoScores;
}  // namespace

LocalGamesService::LocalGamesService(Log& log, std::string profilePath)
    : log(log), path(std::move(profilePath)), clock(SystemSeconds) {
  toasts.reserve(kToastsKept);
  // Room for the strings is made now, so that announcing an unlock copies the id into space
  // already there.
  spareToasts.resize(kToastsKept);
  for (std::string& s : spareToasts) s.reserve(kToastIdRoom);
  Load();
}

void LocalGamesService::DefineAchievement(AchievementInfo info) {
  for (AchievementInfo& known : achievementList)
    if (known.id == info.id) {
      known = std::move(info);
      return;
    }
  // A map node can only be made by a map, so a throwaway one builds the record and extract takes
  // the node out. A redefinition returns above and keeps the node it already has, as the id is the
  // same.
  decltype(data.achievements) made;
  made.emplace(info.id, GamesProfile::Achievement{});
  spareStates.push_back(made.extract(made.begin()));
  achievementList.push_back(std::move(info));
}

// Looks in the profile first, then moves in the node made with the definition, which inserts
// without allocating. A node already used is left empty in the list, and key() may not be called
// on an empty one, hence the check before it.
GamesProfile::Achievement& LocalGamesService::StateOf(const AchievementInfo& info) {
  if (auto found = data.achievements.find(info.id); found != data.achievements.end()) return found->second;
  for (auto& node : spareStates)
    if (!node.empty() && node.key() == info.id) {
      node.mapped() = GamesProfile::Achievement{};
      return data.achievements.insert(std::move(node)).position->second;
    }
  return data.achievements[info.id];
}

void LocalGamesService::DefineLeaderboard(LeaderboardInfo info) {
  for (LeaderboardInfo& known : leaderboardList)
    if (known.id == info.id) {
      known = std::move(info);
      return;
    }
  leaderboardList.push_back(std::move(info));
}

void LocalGamesService::SetMode(GamesQaMode m) {
  mode = m;
  // a platform sign-in from before the game started
  if (mode == GamesQaMode::SignedIn) signedIn = true;
}

const LocalGamesService::AchievementInfo* LocalGamesService::FindAchievement(std::string_view id) const {
  for (const AchievementInfo& a : achievementList)
    if (a.id == id) return &a;
  return nullptr;
}

const LocalGamesService::LeaderboardInfo* LocalGamesService::FindLeaderboard(std::string_view id) const {
  for (const LeaderboardInfo& b : leaderboardList)
    if (b.id == id) return &b;
  return nullptr;
}

void LocalGamesService::InitializeInstance(const GamesClientConfiguration&) { isInitialized = true; }

void LocalGamesService::Reply(Answer& answer, bool success) {
  if (!answer) return;
  // The callback is moved out, so the caller's answer is spent after this.
  mailbox.Post(kAnswerSeconds, [a = std::move(answer), success] { a(success); });
}

void LocalGamesService::Authenticate(Answer answer) {
  if (signedIn) {
    Reply(answer, true);
    return;
  }
  signingIn = true;
  // The mode is read when the answer falls due, not when it was asked for, so a SetMode in between
  // decides the outcome.
  mailbox.Post(kSignInSeconds, [this, a = std::move(answer)] {
    signingIn = false;
    // a player the platform had signed in, who signed out, may sign in again
    const bool ok = mode == GamesQaMode::Normal || mode == GamesQaMode::ReportsFail || mode == GamesQaMode::SignedIn;
    if (mode == GamesQaMode::Fails) log.Warning("games service: the sign-in request failed");
    if (ok) signedIn = true;
    if (a) a(ok);
  });
}

void LocalGamesService::ReportScore(int64_t score, std::string_view leaderboard, Answer answer) {
  if (!signedIn || !FindLeaderboard(leaderboard) || mode == GamesQaMode::ReportsFail) {
    Reply(answer, false);
    return;
  }
  std::vector<GamesProfile::Score>& scores = data.leaderboards[std::string(leaderboard)];
  const GamesProfile::Score entry{score, clock()};
  // best first; an equal score keeps the date it was first reached
  const auto at = std::upper_bound(scores.begin(), scores.end(), entry,
                                   [](const GamesProfile::Score& a, const GamesProfile::Score& b) { return a.score > b.score; });
  // With 50, 40, 30 kept, a new 40 goes in after the old 40. A score below ten kept ones lands
  // eleventh and is cut off again, yet the report still succeeds.
  scores.insert(at, entry);
  if (scores.size() > kScoresKept) scores.resize(kScoresKept);
  Save();
  Reply(answer, true);
}

void LocalGamesService::Unlock(const std::string& id, GamesProfile::Achievement& state) {
  if (state.unlocked) return;
  state.unlocked = true;
  state.unlockedAt = clock();
  // Two unlocks can share a second, so a running count, 1 for the first in a fresh profile, gives
  // the order.
  state.order = ++data.unlocks;
  if (spareToasts.empty()) {
    toasts.push_back(id);
    return;
  }
  toasts.push_back(std::move(spareToasts.back()));
  spareToasts.pop_back();
  // Copies into the room the spare string already has; an id longer than that room makes it grow.
  toasts.back().assign(id);
}

bool LocalGamesService::TakeToast(std::string& id) {
  if (toasts.empty()) return false;
  id.assign(toasts.front());
  // the oldest goes to the back and its string to the spares: nothing is freed
  std::rotate(toasts.begin(), toasts.begin() + 1, toasts.end());
  spareToasts.push_back(std::move(toasts.back()));
  toasts.pop_back();
  return true;
}

void LocalGamesService::ReportProgress(std::string_view achievement, double percent, Answer answer) {
  const AchievementInfo* info = FindAchievement(achievement);
  if (!signedIn || !info || !std::isfinite(percent)) {
    Reply(answer, false);
    return;
  }
  GamesProfile::Achievement& state = StateOf(*info);
  if (info->totalSteps > 0) {
    const double clamped = std::clamp(percent, 0.0, 100.0);
    // Rounds down to whole steps, with a hair added against binary fractions: 29 percent of 100
    // steps comes to 28.999999999999996, which would floor to 28 without it.
    const int steps = static_cast<int>(std::floor(clamped / 100.0 * info->totalSteps + 1e-9));
    // A lower report than before takes no progress back.
    state.steps = std::max(state.steps, steps);
    if (state.steps >= info->totalSteps) Unlock(info->id, state);
  } else if (percent >= 100.0) {
    Unlock(info->id, state);
  }
  Save();
  Reply(answer, true);
}

void LocalGamesService::IncrementAchievement(std::string_view achievement, int steps, Answer answer) {
  const AchievementInfo* info = FindAchievement(achievement);
  if (!signedIn || !info || info->totalSteps <= 0 || steps < 0) {
    Reply(answer, false);
    return;
  }
  GamesProfile::Achievement& state = StateOf(*info);
  // Summed in 64 bits, so a huge step count cannot overflow before the cap: 95 of 100 steps plus
  // 10 gives 105, kept as 100.
  state.steps = static_cast<int>(std::min<int64_t>(info->totalSteps, int64_t{state.steps} + steps));
  if (state.steps >= info->totalSteps) Unlock(info->id, state);
  Save();
  Reply(answer, true);
}

void LocalGamesService::ShowLeaderboardUI(std::string_view leaderboard) {
  if (!signedIn || !FindLeaderboard(leaderboard)) return;
  openBoard = std::string(leaderboard);
  openScreen = Screen::Leaderboard;
}

void LocalGamesService::ShowAchievementsUI() {
  if (!signedIn) return;
  openScreen = Screen::Achievements;
}

void LocalGamesService::SignOut() {
  signedIn = false;
  openScreen = Screen::None;
}

void LocalGamesService::Pump(double realSeconds) { mailbox.Pump(realSeconds); }

std::vector<std::string> LocalGamesService::UnlockedInOrder() const {
  std::vector<std::pair<int64_t, std::string>> found;
  for (const auto& [id, state] : data.achievements)
    if (state.unlocked) found.emplace_back(state.order, id);
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

const std::vector<GamesProfile::Score>& LocalGamesService::Scores(std::string_view leaderboard) const {
  auto it = data.leaderboards.find(leaderboard);
  return it == data.leaderboards.end() ? kNoScores : it->second;
}

void LocalGamesService::Load() {
  if (path.empty() || !AtomicFile::Exists(path)) return;
  std::string why;
  const std::optional<std::string> text = AtomicFile::Read(path, GamesProfile::kMaxFileBytes, &why);
  // Parse leaves data untouched when it fails, so the run then starts from the empty profile.
  if (text && GamesProfile::Parse(*text, data, &why)) return;
  const std::string aside = AtomicFile::KeepAside(path);
  if (aside.empty()) {
    // Save would overwrite the unreadable file still in its place, so writing stops for this run.
    writesBlocked = true;
    log.Error("games profile " + path + " cannot be read (" + why + ") or moved aside; this run keeps it in memory only");
  } else {
    log.Warning("games profile " + path + " cannot be read (" + why + "); kept as " + aside + ", starting a fresh one");
  }
}

void LocalGamesService::Save() {
  if (path.empty() || writesBlocked) return;
  const std::string text = data.Serialize();
  // never write what the next start would refuse and keep aside
  if (text.size() > GamesProfile::kMaxFileBytes) {
    log.Error("games profile not saved: it would be larger than " + std::to_string(GamesProfile::kMaxFileBytes) + " bytes");
    return;
  }
  std::string error;
  if (!AtomicFile::Write(path, text, &error)) log.Error("games profile not saved: " + error);
}

}  // namespace engine
