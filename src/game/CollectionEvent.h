#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A class-wide event with one 32-bit argument. The listener list is replaced as a whole on add
// and remove, so a raise that is under way never sees a half-changed list, and a raise itself
// allocates nothing.
class CollectionEvent {
 public:
  using Listener = std::function<void(int32_t)>;
  using ListenerId = uint64_t;

  ListenerId Add(Listener listener) {
    auto next = std::make_shared<std::vector<Entry>>(list ? *list : std::vector<Entry>{});
    const ListenerId id = ++lastId;
    next->push_back({id, std::move(listener)});
    list = std::move(next);
    return id;
  }
  void Remove(ListenerId id) {
    if (!list) return;
    auto next = std::make_shared<std::vector<Entry>>();
    for (const Entry& e : *list)
      if (e.id != id) next->push_back(e);
    list = next->empty() ? nullptr : std::move(next);
  }
  bool HasListeners() const { return list != nullptr; }
  void Raise(int32_t value) const {
    const std::shared_ptr<const std::vector<Entry>> current = list;  // keeps this list alive
    if (!current) return;
    for (const Entry& e : *current) e.call(value);
  }
  void Clear() { list.reset(); }

 private:
  struct Entry {
    ListenerId id;
    Listener call;
  };
  std::shared_ptr<const std::vector<Entry>> list;
  ListenerId lastId = 0;
};
