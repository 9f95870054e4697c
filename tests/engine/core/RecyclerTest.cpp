#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Recycler.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::Recycler;

TEST(Recycler, ABlockGivenBackIsTheNextOfItsSizeClassAndOnlyOfIt) {
  if (!Recycler::Keeps()) GTEST_SKIP() << "blocks go straight back to the heap under the address sanitizer";
  void* a = Recycler::Take(40);
  void* big = Recycler::Take(5000);
  Recycler::Give(Recycler::Take(200), 200);  // that class has spares now
  const size_t spare = Recycler::Spare();
  Recycler::Give(a, 40);
  Recycler::Give(big, 5000);  // too large to keep: back to the heap
  EXPECT_EQ(Recycler::Spare(), spare + 1);
  void* other = Recycler::Take(200);  // another class leaves it waiting
  EXPECT_NE(other, a);
  Recycler::Give(other, 200);
  EXPECT_EQ(Recycler::Spare(), spare + 1);
  EXPECT_EQ(Recycler::Take(33), a) << "33 and 40 bytes share a class";
  EXPECT_EQ(Recycler::Spare(), spare);
  Recycler::Give(a, 33);
}

// A template laid again and again, as a module's trap is: once the first copy has gone, the
// next one lives in its memory (objects, components and their lists), and destroying it gives
// every block back.
TEST(Recycler, ACopyMadeAfterOneIsDestroyedTakesItsMemory) {
  if (!Recycler::Keeps()) GTEST_SKIP() << "blocks go straight back to the heap under the address sanitizer";
  engine::World world(QuietWorld());
  const engine::Template& trap = world.templates().Add({"Trap", "Armadilha", [](engine::GameObject& root) {
    for (int i = 0; i < 4; ++i) {
      auto& spike = root.world().CreateObject("Spike", &root);
      spike.AddComponent<engine::MeshRenderer>().material().EnableKeyword("_EMISSION");
      spike.AddComponent<engine::BoxCollider>();
    }
  }});
  size_t taken = 0;
  auto lay = [&] {
    const size_t before = Recycler::Spare();
    engine::GameObject& copy = world.Instantiate(trap);
    taken = before - Recycler::Spare();
    std::vector<const void*> memory{&copy};
    for (size_t i = 0; i < copy.childCount(); ++i) {
      memory.push_back(&copy.GetChild(i));
      for (const auto& c : copy.GetChild(i).Components()) memory.push_back(c.get());
    }
    world.Destroy(copy);
    world.Frame(1.0 / 60);
    return memory;
  };
  lay();
  const size_t spare = Recycler::Spare();
  const std::vector<const void*> first = lay();
  EXPECT_GE(taken, first.size()) << "each object and component, and their lists, came from the spares";
  EXPECT_EQ(Recycler::Spare(), spare) << "every block came back";
  std::vector<const void*> second = lay();
  std::sort(second.begin(), second.end());
  std::vector<const void*> sortedFirst = first;
  std::sort(sortedFirst.begin(), sortedFirst.end());
  EXPECT_EQ(second, sortedFirst) << "the same blocks, in whatever order";
}

}  // namespace
