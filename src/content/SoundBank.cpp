#include "content/SoundBank.h"

#include "content/SoundBankMaker.h"

namespace content {

namespace {
// the browser's build has no threads: there the clips are made a slice at a time
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
constexpr double kSliceSeconds = 0.008;

SoundBankMaker& Maker() {
  static SoundBankMaker maker(kThreads);
  return maker;
}
}  // namespace

SoundBank SoundBank::Make() { return SoundBankMaker(false).Wait(); }

const SoundBank& SoundBank::Get() { return Maker().Wait(); }

bool SoundBank::Ready() { return Maker().Step(kSliceSeconds); }

}  // namespace content
