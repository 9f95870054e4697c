#include "content/SoundBankMaker.h"

#include <chrono>

#include "content/SoundEffects.h"
#include "content/Synth.h"

namespace content {

namespace {
constexpr int kBarsAPiece = 1;
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
}  // namespace

SoundBankMaker::SoundBankMaker(bool withWorker) {
  // the tables the pieces are made from are built before the maker is, so a process leaving
  // while the worker is busy destroys them only after the worker has stopped
  EffectRecipes();
  MusicComposer::Tracks();
  synth::Sine(0);
  if (!withWorker) return;
  worker = std::thread([this] {
    while (!stop.load(std::memory_order_relaxed))
      if (Piece()) {
        done.store(true, std::memory_order_release);
        return;
      }
  });
}

SoundBankMaker::~SoundBankMaker() {
  stop.store(true, std::memory_order_relaxed);
  if (worker.joinable()) worker.join();
}

bool SoundBankMaker::Piece() {
  const auto begin = Clock::now();
  const std::vector<EffectRecipe>& recipes = EffectRecipes();
  const std::vector<TrackStyle>& styles = MusicComposer::Tracks();
  if (effect < recipes.size()) {
    const EffectRecipe& r = recipes[effect++];
    SoundBank::Effect e{r.name, {}, r.streak, r.streakGap};
    // every variant carries the effect's own name: that is the name the game knows it by
    for (int v = 0; v < r.variants; ++v) e.variants.push_back(std::make_shared<engine::AudioClip>(r.name, 1, r.make(v)));
    bank.effects.push_back(std::move(e));
  } else if (track < styles.size()) {
    const TrackStyle& style = styles[track];
    if (!session) session = std::make_unique<MusicComposer::Session>(style);
    if (session->Step(kBarsAPiece)) {
      bank.tracks.push_back({style.name, std::make_shared<engine::AudioClip>(style.name, 2, session->Finish())});
      session.reset();
      ++track;
    }
  }
  bank.synthesisSeconds += Since(begin);
  return effect == recipes.size() && track == styles.size();
}

bool SoundBankMaker::Step(double budgetSeconds) {
  if (done.load(std::memory_order_acquire) || worker.joinable()) return done.load(std::memory_order_acquire);
  const auto begin = Clock::now();
  while (!Piece())
    if (Since(begin) >= budgetSeconds) return false;
  done.store(true, std::memory_order_release);
  return true;
}

const SoundBank& SoundBankMaker::Wait() {
  if (worker.joinable()) worker.join();
  if (!done.load(std::memory_order_acquire)) {
    while (!Piece()) {
    }
    done.store(true, std::memory_order_release);
  }
  return bank;
}

}  // namespace content
