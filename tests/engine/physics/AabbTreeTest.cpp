#include "engine/physics/AabbTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

using namespace engine;

namespace {

// A tree that grows, shrinks and has its leaves moved about, beside the plain list of the
// same boxes; every few changes the walks are held against the list. Casts short and long,
// so that both the cells and the tree are read, and a few boxes too wide for the cells.
class AabbTreeWalks : public testing::Test {
 protected:
  std::mt19937 rng{77};
  float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Aabb RandomBox() {
    const Vec3 c(Range(-50, 50), Range(-5, 5), Range(-50, 50));
    const Vec3 e(Range(0.1f, 3), Range(0.1f, 3), Range(0.1f, 3));
    return {c - e, c + e};
  }

  AabbTree tree;
  std::vector<int32_t> leafOf;  // by item; kNone once removed
  std::vector<Aabb> boxOf;      // by item: the leaf's box

  void Add() {
    const uint32_t item = static_cast<uint32_t>(leafOf.size());
    Aabb box = RandomBox();
    if (item % 97 == 5) box = box.Expanded(Vec3(Range(20, 60), 0, Range(20, 60)));  // a floor under it all
    leafOf.push_back(tree.Insert(box, item));
    boxOf.push_back(box);
  }
  void Change() {
    const uint32_t item = static_cast<uint32_t>(rng() % leafOf.size());
    if (leafOf[item] == AabbTree::kNone) return;
    switch (rng() % 3) {
      case 0:
        tree.Remove(leafOf[item]);
        leafOf[item] = AabbTree::kNone;
        break;
      case 1: {  // a small move, mostly within the leaf's room
        const Vec3 by(Range(-0.3f, 0.3f), Range(-0.3f, 0.3f), Range(-0.3f, 0.3f));
        const Aabb moved{boxOf[item].min + by, boxOf[item].max + by};
        tree.Update(leafOf[item], moved, 0.25f);
        boxOf[item] = tree.LeafBox(leafOf[item]);
        break;
      }
      default:  // a jump across the scene
        tree.Update(leafOf[item], RandomBox(), 0.25f);
        boxOf[item] = tree.LeafBox(leafOf[item]);
        break;
    }
  }

  // Every leaf's item, in the order a walk over the whole scene meets them.
  std::vector<uint32_t> WalkOrder() const {
    std::vector<uint32_t> all;
    tree.Query({Vec3(-1e9f), Vec3(1e9f)}, [&](uint32_t i) {
      all.push_back(i);
      return true;
    });
    return all;
  }

  void CheckBoxQueries(const std::vector<uint32_t>& order) {
    std::vector<size_t> rank(leafOf.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) rank[order[k]] = k;
    for (int q = 0; q < 40; ++q) {
      Aabb probe = RandomBox();
      probe = q % 2 ? probe.Expanded(Range(0, 6)) : Aabb{probe.min, probe.min + Vec3(Range(0, 1))};
      std::vector<uint32_t> got, want;
      tree.Query(probe, [&](uint32_t i) {
        got.push_back(i);
        return true;
      });
      for (uint32_t i = 0; i < leafOf.size(); ++i)
        if (leafOf[i] != AabbTree::kNone && boxOf[i].Overlaps(probe)) want.push_back(i);
      // the same leaves, in the order of the whole walk
      std::vector<uint32_t> sorted = got;
      std::sort(sorted.begin(), sorted.end());
      ASSERT_EQ(sorted, want) << "query " << q;
      for (size_t k = 1; k < got.size(); ++k) ASSERT_LT(rank[got[k - 1]], rank[got[k]]) << "query " << q;
      // a probe's quick way finds the same, in the same order, of what counts
      auto counts = [](uint32_t i) { return i % 3 != 0; };
      std::vector<uint32_t> probed, counted;
      tree.QueryProbe(probe, counts, [&](uint32_t i) {
        probed.push_back(i);
        return true;
      });
      std::copy_if(got.begin(), got.end(), std::back_inserter(counted), counts);
      ASSERT_EQ(probed, counted) << "query " << q;
      // a visit that says stop ends the walk there
      if (got.size() >= 2) {
        std::vector<uint32_t> firstTwo;
        tree.Query(probe, [&](uint32_t i) {
          firstTwo.push_back(i);
          return firstTwo.size() < 2;
        });
        ASSERT_EQ(firstTwo, std::vector<uint32_t>(got.begin(), got.begin() + 2)) << "query " << q;
      }
    }
  }

  // A cast that takes each leaf's box for the thing hit (entered at the slab distance) must
  // find the nearest box along the segment, whatever the walk clips on its way.
  void CheckRays() {
    for (int q = 0; q < 40; ++q) {
      const Vec3 origin(Range(-60, 60), Range(-8, 8), Range(-60, 60));
      Vec3 dir(Range(-1, 1), Range(-1, 1), Range(-1, 1));
      if (q % 4 == 0) dir = Vec3(0, -1, 0);  // straight down: two components are zero
      dir = glm::normalize(dir);
      // short casts read the cells under them, long and endless ones walk the tree
      const float maxT = q % 5 == 0 ? 1e30f : q % 5 == 1 ? Range(30, 80) : Range(0.5f, 12);
      const float grow = q % 2 ? Range(0, 1) : 0.0f;
      auto enter = [&](const Aabb& b, float limit) {
        float t0 = 0, t1 = limit;
        for (int a = 0; a < 3; ++a) {
          const float lo = b.min[a] - grow, hi = b.max[a] + grow;
          if (std::abs(dir[a]) < 1e-12f) {
            if (origin[a] < lo || origin[a] > hi) return -1.0f;
            continue;
          }
          float s0 = (lo - origin[a]) / dir[a], s1 = (hi - origin[a]) / dir[a];
          if (s0 > s1) std::swap(s0, s1);
          t0 = std::max(t0, s0);
          t1 = std::min(t1, s1);
        }
        return t0 <= t1 ? t0 : -1.0f;
      };
      float best = maxT;
      int32_t bestItem = -1;
      std::vector<int> visits(leafOf.size(), 0);
      tree.CastRay(origin, dir, maxT, grow, [&](uint32_t i, float limit) {
        ++visits[i];
        const float t = enter(boxOf[i], limit);
        if (t < 0 || t > limit) return limit;
        if (t < best || (t == best && static_cast<int32_t>(i) < bestItem)) {
          best = t;
          bestItem = static_cast<int32_t>(i);
        }
        return t;
      });
      float want = maxT;
      int32_t wantItem = -1;
      for (uint32_t i = 0; i < leafOf.size(); ++i) {
        if (leafOf[i] == AabbTree::kNone) continue;
        const float t = enter(boxOf[i], maxT);
        if (t >= 0 && (t < want || (t == want && static_cast<int32_t>(i) < wantItem))) {
          want = t;
          wantItem = static_cast<int32_t>(i);
        }
      }
      ASSERT_EQ(bestItem, wantItem) << "ray " << q;
      ASSERT_EQ(std::count_if(visits.begin(), visits.end(), [](int n) { return n > 1; }), 0) << "ray " << q << ": a leaf seen twice";
    }
  }
};

TEST_F(AabbTreeWalks, FindWhatTheBoxesSayThroughGrowthRemovalAndMoves) {
  // an empty tree, then a lone leaf, are walks too
  CheckBoxQueries(WalkOrder());
  CheckRays();
  Add();
  CheckBoxQueries(WalkOrder());
  CheckRays();
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < 40; ++i) Add();
    for (int i = 0; i < 30; ++i) Change();
    const std::vector<uint32_t> order = WalkOrder();
    ASSERT_EQ(order.size(), tree.leafCount());
    CheckBoxQueries(order);
    CheckRays();
    if (HasFailure()) return;
  }
}

}  // namespace
