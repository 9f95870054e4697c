#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// A bounded queue between exactly one producer thread and one consumer thread, with no lock and
// no allocation: the game pushes the mixer's commands, the audio thread pops them.
template <class T, size_t Capacity>
class SpscQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

 public:
  // Producer only. False when the queue is full; nothing is pushed then.
  bool Push(const T& item) {
    const size_t tail = tailIndex.load(std::memory_order_relaxed);
    if (tail - headIndex.load(std::memory_order_acquire) == Capacity) return false;
    items[tail & (Capacity - 1)] = item;
    tailIndex.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Consumer only. False when the queue is empty.
  bool Pop(T& out) {
    const size_t head = headIndex.load(std::memory_order_relaxed);
    if (head == tailIndex.load(std::memory_order_acquire)) return false;
    out = items[head & (Capacity - 1)];
    headIndex.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> items{};
  alignas(64) std::atomic<size_t> headIndex{0};
  alignas(64) std::atomic<size_t> tailIndex{0};
};

}  // namespace engine
