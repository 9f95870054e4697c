#include "engine/core/Recycler.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGranule = 16;   // the heap's own alignment: every block keeps it
constexpr std::size_t kClasses = 257;  // blocks up to 4 KiB are kept; larger ones are rare
// A class out of blocks takes a run of them from the heap at once, twice as many each time up
// to 1 MiB: a class's spare blocks are then about as many as it has ever had in use, so a game's
// new peak of objects (a longer track, one more trap at once) needs the heap only once its count
// of the class has nearly doubled, and a class used once costs a few blocks only. A run's blocks
// are handed out in order as they are first needed, never threaded up front: the part of a run
// not yet used is never written, so its pages cost no resident memory, and a class's footprint
// follows the most blocks it has had in use, page by page, rather than leaping by a whole run.
constexpr std::size_t kFirstRun = 4;
constexpr std::size_t kLargestRun = 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif
#else
constexpr bool kKeep = true;
#endif

struct Block {
  Block* next;
};

// Kept until the program ends, like the heap's own free lists.
struct Spares {
  std::array<Block*, kClasses> heads;            // blocks given back, the latest first
  std::array<char*, kClasses> fresh;             // the next never-used block of the latest run
  std::array<char*, kClasses> freshEnd;          // the end of the latest run
  std::array<std::size_t, kClasses> nextRun;  // blocks in the class's next run from the heap
  std::size_t count;
};

Spares spares{};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Recycler::Take(std::size_t size) {
  const std::size_t c = ClassOf(size ? size : 1);
  if (!kKeep || c >= kClasses) return ::operator new(size);
  Spares& s = spares;
  if (Block* b = s.heads[c]) {
    s.heads[c] = b->next;
    --s.count;
    return b;
  }
  const std::size_t block = c * kGranule;
  if (s.fresh[c] == s.freshEnd[c]) {
    const std::size_t most = std::max<std::size_t>(1, kLargestRun / block);
    const std::size_t run = std::min(s.nextRun[c] ? s.nextRun[c] : kFirstRun, most);
    s.nextRun[c] = std::min(run * 2, most);
    s.fresh[c] = static_cast<char*>(::operator new(run * block));
    s.freshEnd[c] = s.fresh[c] + run * block;
    s.count += run;
  }
  void* b = s.fresh[c];
  s.fresh[c] += block;
  --s.count;
  return b;
}

void Recycler::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(size ? size : 1);
  Spares& s = spares;
  if (!kKeep || c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Block* b = static_cast<Block*>(block);
  b->next = s.heads[c];
  s.heads[c] = b;
  ++s.count;
}

std::size_t Recycler::Spare() { return spares.count; }

bool Recycler::Keeps() { return kKeep; }

}  // namespace engine
