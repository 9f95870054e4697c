/*
 * Simulates adverts over a list of placements: Initialize starts them loading, Show puts one on
 * screen, Pump moves time on, and End takes the advert down and loads it again. The index current
 * marks the advert on screen, so one full-screen show runs at a time; the banner has its own flag.
 * Starts, finishes and errors go through the mailbox, so listeners hear of them from a pump and
 * not inside the call that caused them. Timed loads and shows stand still unless Pump is called
 * regularly.
 */
#include "engine/services/LocalAdService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

LocalAdService::LocalAdService(Log& log) : log(log) {
  list.reserve(8);
  listeners.reserve(4);
  AddPlacement("video", Kind::Interstitial);
  AddPlacement("rewardedVideo", Kind::Rewarded);
  AddPlacement("bannerPlacement", Kind::Banner);
}

void LocalAdService::AddPlacement(std::string name, Kind kind) {
  // A repeated name is dropped and the first placement keeps its kind, since lookups go by name
  // alone.
  if (FindMutable(name)) return;
  list.push_back({std::move(name), kind});
  // Before Initialize a placement is only listed; the loop there starts its load.
  if (isInitialized) StartLoading(list.back());
}

LocalAdService::Placement* LocalAdService::FindMutable(std::string_view name) {
  for (Placement& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

const LocalAdService::Placement* LocalAdService::Find(std::string_view name) const {
  for (const Placement& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

void LocalAdService::Initialize(std::string_view gameId, bool testMode) {
  if (isInitialized) return;
  isInitialized = true;
  id = std::string(gameId);
  isTestMode = testMode;
  for (Placement& p : list) StartLoading(p);
}

// The mode is read here, so for readiness a SetMode reaches a placement at its next load. Normal
// leaves a timed wait to Pump: started at 3.0, the placement is due at 4.0. Unready clears both
// flags, so Pump passes it over.
void LocalAdService::StartLoading(Placement& p) {
  p.ready = false;
  p.loading = mode != AdQaMode::Unready;
  // forced readiness needs no wait; the ready notice still comes in a later frame
  p.readyAt = mailbox.now() + (mode == AdQaMode::Normal ? kLoadSeconds : 0.0);
  if (mode == AdQaMode::Ready || mode == AdQaMode::Fail || mode == AdQaMode::Skip) {
    p.ready = true;
    p.loading = false;
    // The closure holds a copy of the name, because a reference into list would dangle if
    // AddPlacement made the vector grow before delivery.
    const std::string name = p.name;
    mailbox.Post(0, [this, name] { NotifyReady(name); });
  }
}

void LocalAdService::AddListener(AdListener& listener) {
  // Listeners are held by bare pointer and not owned, so each must be removed before it is
  // destroyed.
  if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

void LocalAdService::RemoveListener(AdListener& listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

bool LocalAdService::IsReady(std::string_view placement) const {
  const Placement* p = Find(placement);
  return isInitialized && p && p->ready;
}

void LocalAdService::Show(std::string_view placement) {
  Placement* p = FindMutable(placement);
  const std::string name(placement);
  // A refused show still reports a Failed finish, so a caller waiting for OnAdFinish gets its
  // answer.
  if (!isInitialized || !p || !p->ready || p->kind == Kind::Banner || current >= 0) {
    mailbox.Post(0, [this, name] {
      NotifyError("placement " + name + " is not ready to show");
      NotifyFinish(name, ShowResult::Failed);
    });
    return;
  }
  // Counted ahead of the Fail branch: a show that cannot play counts, a refused one does not.
  ++p->shows;
  if (mode == AdQaMode::Fail) {
    // the placement said ready, but the video cannot play: it loads again
    StartLoading(*p);
    mailbox.Post(0, [this, name] {
      NotifyError("placement " + name + " could not play");
      NotifyFinish(name, ShowResult::Failed);
    });
    return;
  }
  p->ready = false;
  // An index stays valid if list reallocates during the show; a pointer would not.
  current = static_cast<int>(p - list.data());
  elapsed = 0;
  skipPending = mode == AdQaMode::Skip;
  mailbox.Post(0, [this, name] { NotifyStart(name); });
}

void LocalAdService::ShowBanner(std::string_view placement) {
  const Placement* p = Find(placement);
  if (!isInitialized || !p || p->kind != Kind::Banner || !p->ready) {
    const std::string name(placement);
    mailbox.Post(0, [this, name] { NotifyError("banner " + name + " is not ready"); });
    return;
  }
  // The creative changes only when the strip was hidden: 0 becomes 1 on the first show, then 0
  // after a hide. Repeated calls while it is visible keep the same one.
  if (!bannerShown) creative = (creative + 1) % 2;
  bannerShown = true;
}

const LocalAdService::Placement* LocalAdService::showing() const {
  return current >= 0 ? &list[static_cast<size_t>(current)] : nullptr;
}

double LocalAdService::showLength() const {
  const Placement* now = showing();
  if (!now) return 0;
  return now->kind == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
}

bool LocalAdService::closeAvailable() const {
  return showing() && showing()->kind == Kind::Interstitial && elapsed >= kCloseAfterSeconds - 1e-9;
}

bool LocalAdService::skipAvailable() const { return showing() && showing()->kind == Kind::Rewarded; }

bool LocalAdService::Close() { return closeAvailable() && End(ShowResult::Skipped); }

bool LocalAdService::Skip() { return skipAvailable() && End(ShowResult::Skipped); }

bool LocalAdService::End(ShowResult result) {
  // With current cleared below, a second End finds no show and returns false, so each show posts
  // one finish.
  if (current < 0) return false;
  Placement& p = list[static_cast<size_t>(current)];
  current = -1;
  elapsed = 0;
  skipPending = false;
  StartLoading(p);
  const std::string name = p.name;
  mailbox.Post(0, [this, name, result] { NotifyFinish(name, result); });
  return true;
}

void LocalAdService::Pump(double realSeconds) {
  mailbox.Pump(realSeconds);
  for (Placement& p : list)
    if (p.loading && mailbox.now() >= p.readyAt - 1e-9) {
      p.loading = false;
      p.ready = true;
      NotifyReady(p.name);
    }
  if (current < 0) return;
  if (skipPending) {
    End(ShowResult::Skipped);
    return;
  }
  elapsed += realSeconds;
  // Summed frame times can fall just short: fifty steps of 0.1 give 4.999999999999998, which the
  // tolerance accepts as 5.
  if (elapsed >= showLength() - 1e-9) End(ShowResult::Finished);
}

void LocalAdService::NotifyReady(const std::string& placement) {
  // Indexing with a fresh size() lets a callback add a listener even if the vector reallocates.
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnAdReady(placement);
}
void LocalAdService::NotifyStart(const std::string& placement) {
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnAdStart(placement);
}
void LocalAdService::NotifyFinish(const std::string& placement, ShowResult result) {
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnAdFinish(placement, result);
}
void LocalAdService::NotifyError(const std::string& message) {
  log.Warning("ads: " + message);
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnAdError(message);
}

}  // namespace engine
