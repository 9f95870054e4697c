/*
 * Checks script parsing and command-line parsing in-process, by calling the parsers directly with
 * text and argument lists instead of starting the executable. Both parsers share a shape: they
 * return a bool, fill an output object on success and describe a refusal through an error object.
 * The script tests cover the order of parsed actions and the line number of an error. The option
 * tests cover accepted values, refusals and their wording, and agreement between the help text and
 * the parser.
 */
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessOptions.h"
#include "hosts/headless/Script.h"

using hosts::ScriptAction;

// Times run 2, 1, 1, 3, 0 down the text, so the sorted kinds are dump, touch, press, swipe, call.
// The touch and the press share time 1.0 and must stay in the order they were written.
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
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Dump);
  EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Touch);
  // The touch is the second action in the text but stands on its third line: blank lines yield no
  // action, yet they count towards line numbers.
  EXPECT_EQ(actions[1].line, 3);
  EXPECT_EQ(actions[1].position, engine::Vec2(540, 900));
  EXPECT_EQ(actions[2].name, "btnPlay");
  EXPECT_EQ(actions[3].direction, engine::Vec2(-1, 0));
  EXPECT_EQ(actions[4].args, nlohmann::json::array({"playing"}));
}

// Messages are matched as fragments, so wording around them may change, but the fragments
// themselves must survive.
TEST(HeadlessScript, AMalformedLineIsAnErrorNamingItsLine) {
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
  // No --height was passed, so 1920 is the default, and setting --width alone leaves it as it is.
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.language, "Portuguese");
  EXPECT_EQ(o.services.ads, engine::AdQaMode::Normal);
  // The same options object is parsed into again, and only the service modes are checked
  // afterwards.
  ASSERT_TRUE(hosts::ParseHeadlessOptions({"--ads", "unready", "--games", "signed-in", "--review", "fails"}, o, error))
      << error;
  EXPECT_EQ(o.services.ads, engine::AdQaMode::Unready);
  EXPECT_EQ(o.services.games, engine::GamesQaMode::SignedIn);
  EXPECT_EQ(o.services.review, engine::ReviewQaMode::Fails);

  // Some rows sit just past a limit: 10000001 frames against 10000000, and 86401 seconds against
  // 86400. A lone --seconds or --review lacks its value, and --frames with --seconds is refused as
  // a pair. Each row needs at least one argument, because args[0] labels its failures.
  const std::vector<std::vector<std::string>> bad = {
      {"--seed", "-1"}, {"--dt", "0"}, {"--dt", "x"}, {"--seconds"}, {"--frames", "1", "--seconds", "2"},
      {"--width", "0"}, {"--bogus"}, {"--ads", "sometimes"}, {"--games", "maybe"}, {"--review"},
      // numbers past what the option can hold are refused, not clamped or wrapped
      {"--seed", "99999999999999999999999"}, {"--frames", "18446744073709551615"}, {"--frames", "10000001"},
      {"--seconds", "1e12"}, {"--seconds", "86401"}};
  for (const auto& args : bad) {
    hosts::HeadlessOptions ignored;
    std::string message;
    EXPECT_FALSE(hosts::ParseHeadlessOptions(args, ignored, message)) << args[0];
    EXPECT_FALSE(message.empty()) << args[0];
  }
}

TEST(HeadlessOptions, TheBotsSkillMayBeLeftOut) {
  const struct {
    std::vector<std::string> args;
    std::string skill;
    int runs;
  } cases[] = {
      {{"--bot"}, "good", 0},
      {{"--bot", "casual"}, "casual", 0},
      {{"--bot", "--runs", "3"}, "good", 3},  // the next option is not a skill
      {{"--bot", "perfect", "--runs", "2"}, "perfect", 2},
  };
  for (const auto& c : cases) {
    hosts::HeadlessOptions o;
    std::string error;
    ASSERT_TRUE(hosts::ParseHeadlessOptions(c.args, o, error)) << c.args.size() << ": " << error;
    // An unset option reads as "" or 0 here, which no expected skill uses and which --runs itself
    // refuses, so 0 in the table means --runs was not given.
    EXPECT_EQ(o.bot.value_or(""), c.skill);
    EXPECT_EQ(o.runs.value_or(0), c.runs);
  }
}

// Where a rule spans two options, the row isolates one fault: "--runs 0" comes with --bot, so the
// complaint must be about the number, while "--runs 2" alone must ask for --bot.
TEST(HeadlessOptions, RefusalsNameTheOptionAndWhatItTakes) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--width", "0"}, "--width takes pixels"},
      {{"--runs", "0", "--bot"}, "--runs takes a whole number from 1"},
      {{"--distance", "-5"}, "--distance takes metres above 0"},
      {{"--life", "inf"}, "--life takes seconds above 0"},
      {{"--render", "540by960"}, "--render takes WIDTHxHEIGHT"},
      {{"--render", "9000x10"}, "--render takes WIDTHxHEIGHT"},
      {{"--ads", "sometimes"}, "--ads takes normal|ready|unready|fail|skip"},
      {{"--render", "540x960"}, "--render and --shots go together"},
      {{"--runs", "2"}, "add --bot"},
      {{"--replay", "a", "--record", "b"}, "--replay plays a recording back on its own"},
  };
  for (const auto& c : cases) {
    hosts::HeadlessOptions o;
    std::string error;
    EXPECT_FALSE(hosts::ParseHeadlessOptions(c.args, o, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(HeadlessOptions, HelpListsEveryOptionTheParserTakes) {
  const std::string usage = hosts::HeadlessUsage();
  hosts::HeadlessOptions o;
  std::string error;
  // --frames and --seconds together are refused elsewhere in these tests, so success here can only
  // come from --help.
  ASSERT_TRUE(hosts::ParseHeadlessOptions({"--frames", "1", "--seconds", "1", "--help"}, o, error)) << error;
  EXPECT_TRUE(o.help) << "asking for help wins over a line that would be refused";
  // each flag the help shows is one the parser knows, and none is left out of it
  for (size_t at = usage.find("\n  --"); at != std::string::npos; at = usage.find("\n  --", at + 1)) {
    // The match starts at the newline, so adding 3 skips it and the two spaces and lands on the
    // flag's first dash.
    const size_t start = at + 3;
    const std::string flag = usage.substr(start, usage.find_first_of(" \n", start) - start);
    hosts::HeadlessOptions parsed;
    std::string message;
    // The result is ignored on purpose: a flag that takes a value fails when given alone, and only
    // an "unknown option" message means the help lists something the parser lacks.
    hosts::ParseHeadlessOptions({flag}, parsed, message);
    EXPECT_EQ(message.find("unknown option"), std::string::npos) << flag;
  }
  // The reverse check uses a fixed list, so a new option is covered only once it is added here.
  // The trailing space stops a longer flag with the same beginning from matching.
  for (const char* flag : {"--seed", "--dt", "--data-dir", "--render", "--shots", "--bot", "--soak-base", "--replay"})
    EXPECT_NE(usage.find(std::string("  ") + flag + " "), std::string::npos) << flag;
}
