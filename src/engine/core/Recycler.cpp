#include "engine/core/Recycler.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGranule = 16;  // the heap's own alignment: every block keeps it
constexpr std::size_t kClasses = 65;  // blocks up to 1 KiB are kept; larger ones are rare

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
  std::array<Block*, kClasses> heads;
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
  return ::operator new(c * kGranule);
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
