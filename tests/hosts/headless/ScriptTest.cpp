/*
 * Checks how the headless host turns text into typed values: a script with one JSON object per
 * line becomes timed actions, and command-line flags become an options struct. Both parsers return
 * a bool and fill out-parameters, so a test asserts the call first and reads the results only
 * after it succeeded. Bad input goes through tables whose rows pair an input with what the refusal
 * must say, or just require some message.
 */
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessOptions.h"
#include "hosts/headless/Script.h"

using hosts::ScriptAction;

TEST(HeadlessScript, ParsesEveryActionAndSortsByTimeKeepingLineOrder) {
  const std::string text =
      "{\"at\":2,\"swipe\":\"left\"}\n"
      "\n"
      "{\"at\":1.0,\"touch\":\"began\",\"x\":540,\"y\":900}\n"
      "{\"at\":1.0,\"press\":\"btnPlay\"}\n"
      "{\"at\":3,\"call\":\"GameManager.GameState\",\"args\":[\"playing\"]}\n"
      "{\"at\":0,\"dump\":\"first\"}\n";
  std::vector<ScriptAction> actions;
  hosts::ScriptError error;
  ASSERT_TRUE(hosts::ParseScript(text, actions, error)) << error.What();
  // Six lines give five actions because the empty one is skipped.
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Dump);
  EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Touch);
  // The empty second line still counts, so the touch reports 3.
  EXPECT_EQ(actions[1].line, 3);
  EXPECT_EQ(actions[1].position, engine::Vec2(540, 900));
  EXPECT_EQ(actions[2].name, "btnPlay");
  EXPECT_EQ(actions[3].direction, engine::Vec2(-1, 0));
  EXPECT_EQ(actions[4].args, nlohmann::json::array({"playing"}));
}

TEST(HeadlessScript, AMalformedLineIsAnErrorNamingItsLine) {
  // Each message is only a fragment, so the wording around it can change without breaking a row.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"{\"at\":1,\"dump\":\"x\"", "not valid JSON"},
      {"[1,2]", "expected a JSON object"},
      {"{\"dump\":\"x\"}", "\"at\""},
      {"{\"at\":-1,\"dump\":\"x\"}", "\"at\""},
      {"{\"at\":1}", "exactly one of"},
      {"{\"at\":1,\"dump\":\"x\",\"press\":\"y\"}", "exactly one of"},
      {"{\"at\":1,\"touch\":\"pressed\",\"x\":1,\"y\":1}", "began, moved"},
      {"{\"at\":1,\"touch\":\"began\",\"x\":1}", "\"x\" and \"y\""},
      {"{\"at\":1,\"swipe\":\"diagonal\"}", "up, down, left or right"},
      {"{\"at\":1,\"press\":\"\"}", "name a scene control"},
      {"{\"at\":1,\"call\":\"NoDot\"}", "Component.Operation"},
      {"{\"at\":1,\"call\":\"A.B\",\"args\":{}}", "\"args\" must be an array"},
      // past the longest run: never reached, and 1e19 would wrap to the first frame
      {"{\"at\":86400.5,\"dump\":\"x\"}", "from 0 to 86400"},
      {"{\"at\":1e19,\"dump\":\"x\"}", "from 0 to 86400"},
  };
  for (const auto& c : cases) {
    const std::string text = "{\"at\":0,\"dump\":\"ok\"}\n" + std::string(c.line) + "\n";
    std::vector<ScriptAction> actions;
    hosts::ScriptError error;
    EXPECT_FALSE(hosts::ParseScript(text, actions, error)) << c.line;
    EXPECT_EQ(error.line, 2) << c.line;
    EXPECT_NE(error.What().find("script line 2: "), std::string::npos) << error.What();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.line << " -> " << error.message;
  }
}

TEST(HeadlessOptions, ParsesFlagsAndRejectsBadOnes) {
  hosts::HeadlessOptions o;
  std::string error;
  ASSERT_TRUE(hosts::ParseHeadlessOptions({"--seed", "9", "--dt", "0.02", "--frames", "10", "--width", "720",
                                           "--language", "Portuguese", "--data-dir", "/tmp/x"},
                                          o, error))
      << error;
  EXPECT_EQ(o.seed, 9u);
  EXPECT_DOUBLE_EQ(o.dt, 0.02);
  EXPECT_EQ(o.frames.value_or(0), 10u);
  EXPECT_EQ(o.width, 720);
  // No --height was passed, so this is the default surviving beside an explicit width.
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.language, "Portuguese");
  EXPECT_EQ(o.services.ads, engine::AdQaMode::Normal);
  ASSERT_TRUE(hosts::ParseHeadlessOptions({"--ads", "unready", "--games", "signed-in", "--review", "fails"}, o, error))
      << error;
  EXPECT_EQ(o.services.ads, engine::AdQaMode::Unready);
  EXPECT_EQ(o.services.games, engine::GamesQaMode::SignedIn);
  EXPECT_EQ(o.services.review, engine::ReviewQaMode::Fails);

  // Besides bad values, the rows cover a flag with its value missing and --frames together with
  // --seconds, which are refused as a pair.
  const std::vector<std::vector<std::string>> bad = {
      {"--seed", "-1"}, {"--dt", "0"}, {"--dt", "x"}, {"--seconds"}, {"--frames", "1", "--seconds", "2"},
      {"--width", "0"}, {"--bogus"}, {"--ads", "sometimes"}, {"--games", "maybe"}, {"--review"},
      // numbers past what the option can hold are refused, not clamped or wrapped
      {"--seed", "99999999999999999999999"}, {"--frames", "18446744073709551615"}, {"--frames", "10000001"},
      {"--seconds", "1e12"}, {"--seconds", "86401"}};
  for (const auto& args : bad) {
    // Options and message are new for each row, so text left by an earlier refusal cannot satisfy
    // the non-empty check.
    hosts::HeadlessOptions ignored;
    std::string message;
    EXPECT_FALSE(hosts::ParseHeadlessOptions(args, ignored, message)) << args[0];
    EXPECT_FALSE(message.empty()) << args[0];
  }
}
