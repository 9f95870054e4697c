#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"

namespace {

using engine::Component;
using engine::ComponentCast;

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Sound : Component {};
// a component that is also something else: the cast finds that part too
struct Listener {
  virtual ~Listener() = default;
};
struct Ear : Component, Listener {};

// Each answer from the table must be the one dynamic_cast gives, for the first object of a type
// and for every later one, a base, the type itself, a sibling and a cross-cast alike.
TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfTypes) {
  std::vector<std::unique_ptr<Component>> made;
  for (int round = 0; round < 2; ++round) {
    made.push_back(std::make_unique<Round>());
    made.push_back(std::make_unique<Square>());
    made.push_back(std::make_unique<Sound>());
    made.push_back(std::make_unique<Ear>());
    made.push_back(std::make_unique<Shape>());
  }
  for (const auto& c : made) {
    Component* p = c.get();
    EXPECT_EQ(ComponentCast<Shape>(p), dynamic_cast<Shape*>(p));
    EXPECT_EQ(ComponentCast<Round>(p), dynamic_cast<Round*>(p));
    EXPECT_EQ(ComponentCast<Square>(p), dynamic_cast<Square*>(p));
    EXPECT_EQ(ComponentCast<Sound>(p), dynamic_cast<Sound*>(p));
    EXPECT_EQ(ComponentCast<Ear>(p), dynamic_cast<Ear*>(p));
    EXPECT_EQ(ComponentCast<Listener>(p), dynamic_cast<Listener*>(p));
    const Component* q = p;
    EXPECT_EQ(ComponentCast<const Shape>(q), dynamic_cast<const Shape*>(q));
    EXPECT_EQ(ComponentCast<const Ear>(q), dynamic_cast<const Ear*>(q));
  }
  EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

template <int N>
struct Numbered : Component {};

template <int... N>
std::vector<std::unique_ptr<Component>> MakeNumbered(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Component>> out;
  (out.push_back(std::make_unique<Numbered<N>>()), ...);
  return out;
}

// more types than the table has room for: the rest are cast the long way, still right
TEST(ComponentCast, TypesBeyondTheTableAreStillRight) {
  const auto many = MakeNumbered(std::make_integer_sequence<int, 100>{});
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < many.size(); ++i) {
      Component* p = many[i].get();
      EXPECT_EQ(ComponentCast<Numbered<7>>(p) != nullptr, i == 7) << i;
      EXPECT_EQ(ComponentCast<Numbered<93>>(p) != nullptr, i == 93) << i;
      EXPECT_EQ(ComponentCast<Component>(p), p);
    }
}

}  // namespace
