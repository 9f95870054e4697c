/*
 * Registers the methods of a small component as named operations and calls them with JSON
 * arguments, comparing the exact text of the result or the refusal. Calls owns both the world and
 * the table of operations, and its Run method turns either outcome into one string, so the tests
 * can list them as rows. A component operation finds its target when it is called, so it can be
 * registered before any Tally exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "hosts/headless/ScriptCall.h"
#include "support/TestWorld.h"

using Json = nlohmann::json;

namespace {

// A component with operations of every argument kind a script passes.
class Tally : public engine::Component {
 public:
  int total = 0;
  void Add(int value) { total += value; }
  float Scale(float by) { return static_cast<float>(total) * by; }
  std::string Named(const std::string& name, bool loud) { return loud ? name + "!" : name; }
  void Reset() { total = 0; }
};

struct Calls {
  engine::World world{QuietWorld()};
  hosts::ScriptCalls calls;
  Calls() {
    hosts::AddCall(calls, "Tally.Add", &Tally::Add);
    hosts::AddCall(calls, "Tally.Scale", &Tally::Scale);
    hosts::AddCall(calls, "Tally.Named", &Tally::Named);
    hosts::AddCall(calls, "Tally.Reset", &Tally::Reset);
    // This operation takes the world itself, so it needs no component. Its row expects 0 because
    // no test here steps the world.
    hosts::AddCall(calls, "World.Frames", [](engine::World& w) { return w.clock().frameCount(); });
  }
  // what the call returned, or "error: " and its message
  std::string Run(const char* name, const char* args) {
    // The name must be one registered above, since what Find returns is dereferenced at once, and
    // args must be valid JSON. Only a CallError becomes text; other exceptions leave the method.
    try {
      return (*calls.Find(name))(world, Json::parse(args)).dump();
    } catch (const hosts::CallError& e) {
      return std::string("error: ") + e.what();
    }
  }
};

TEST(ScriptCall, ConvertsTheArgumentsCallsAndReturnsTheResult) {
  Calls c;
  c.world.CreateObject("Tally").AddComponent<Tally>().total = 4;
  // The rows share one world, so their order matters. The total goes from 4 to 7, then
  // -2147483641, then 6, is reset to 0 and raised to 6, so scaling by 0.5 gives 3.0 and the int
  // limits are passed without overflowing the sum.
  const struct {
    const char* name;
    const char* args;
    const char* result;
  } cases[] = {
      {"Tally.Add", "[3]", "null"},
      {"Tally.Add", "[-2147483648]", "null"},
      {"Tally.Add", "[2147483647]", "null"},
      {"Tally.Reset", "[]", "null"},
      {"Tally.Add", "[6]", "null"},
      {"Tally.Scale", "[0.5]", "3.0"},
      {"Tally.Named", "[\"lever\",true]", "\"lever!\""},
      {"World.Frames", "[]", "0"},
      // a value the type cannot hold is refused, not wrapped into another
      {"Tally.Add", "[10000000000]", "error: argument 1 must be a whole number from -2147483648 to 2147483647"},
      {"Tally.Add", "[18446744073709551615]", "error: argument 1 must be a whole number from -2147483648 to 2147483647"},
      {"Tally.Add", "[-2147483649]", "error: argument 1 must be a whole number from -2147483648 to 2147483647"},
      {"Tally.Add", "[1.5]", "error: argument 1 must be a whole number from -2147483648 to 2147483647"},
      {"Tally.Scale", "[1e39]", "error: argument 1 must be a number a float can hold"},
      {"Tally.Scale", "[\"2\"]", "error: argument 1 must be a number"},
      {"Tally.Named", "[\"lever\",1]", "error: argument 2 must be true or false"},
      {"Tally.Named", "[1,1]", "error: argument 1 must be a string"},
      {"Tally.Add", "[]", "error: takes 1 argument (a whole number), not 0"},
      {"Tally.Named", "[\"a\"]", "error: takes 2 arguments (a string, true or false), not 1"},
      {"Tally.Reset", "[1]", "error: takes no arguments, not 1"},
  };
  for (const auto& k : cases) EXPECT_EQ(c.Run(k.name, k.args), k.result) << k.name << " " << k.args;
  EXPECT_EQ(c.world.FindObjectOfType<Tally>()->total, 6) << "refused calls change nothing";
}

TEST(ScriptCall, ACallOnAComponentTheSceneLacksIsRefused) {
  Calls c;
  EXPECT_EQ(c.Run("Tally.Add", "[1]"), "error: the scene has no active Tally");
  // Now a Tally exists but its object is inactive, and the refusal is the same as with none at
  // all.
  engine::GameObject& off = c.world.CreateObject("Tally");
  off.AddComponent<Tally>();
  off.SetActive(false);
  EXPECT_EQ(c.Run("Tally.Add", "[1]"), "error: the scene has no active Tally");
}

}  // namespace
