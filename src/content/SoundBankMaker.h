#pragma once
#include <atomic>
#include <memory>
#include <thread>

#include "content/MusicComposer.h"
#include "content/SoundBank.h"

namespace content {

// Makes every clip of the game off the path to the first frame: on a worker thread of its own
// where there are threads, or a piece at a time on the caller's thread where there are none (the
// browser), a piece being one effect or a few bars of a track. Either way the clips are the same.
class SoundBankMaker {
 public:
  explicit SoundBankMaker(bool worker);
  // A worker still making stops at its next piece.
  ~SoundBankMaker();
  SoundBankMaker(const SoundBankMaker&) = delete;
  SoundBankMaker& operator=(const SoundBankMaker&) = delete;

  // True once everything is made; without a worker, first makes pieces for about that long.
  bool Step(double budgetSeconds);
  // Everything, made now if it is not yet (waiting for the worker).
  const SoundBank& Wait();

 private:
  // Makes the next piece; true once everything is made.
  bool Piece();

  SoundBank bank;
  size_t effect = 0, track = 0;
  std::unique_ptr<MusicComposer::Session> session;
  std::thread worker;
  std::atomic<bool> stop{false}, done{false};
};

}  // namespace content
