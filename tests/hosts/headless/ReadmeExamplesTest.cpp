// The README's headless examples run as written, and its list of snapshot sections is the
// list a snapshot has: the README cannot go stale without a test saying so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessProcess.h"

namespace {

using Json = nlohmann::json;

// BRIMVAULT_SOURCE_DIR wins when set. Otherwise four parent_path steps climb from this source file
// through headless, hosts and tests to the root above them. A README that cannot be opened yields
// an empty string, which the first assertion on its content in each test then reports.
std::string Readme() {
  const char* dir = std::getenv("BRIMVAULT_SOURCE_DIR");
  const std::filesystem::path root =
      dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  std::ifstream in(root / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The ```json blocks whose lines are script lines (objects with an "at").
std::vector<std::string> ScriptExamples(const std::string& readme) {
  std::vector<std::string> scripts;
  const std::string open = "```json\n", close = "```";
  // Each pass moves at beyond the closing fence, so the search resumes after the block just taken;
  // a block without a closing fence ends the scan.
  for (size_t at = readme.find(open); at != std::string::npos; at = readme.find(open, at)) {
    at += open.size();
    const size_t end = readme.find(close, at);
    if (end == std::string::npos) break;
    const std::string body = readme.substr(at, end - at);
    at = end + close.size();
    // Only the first line decides. Text that is not JSON gives a discarded value, for which
    // is_object is false, so such a block is skipped without an exception.
    const Json first = Json::parse(body.substr(0, body.find('\n')), nullptr, false);
    if (first.is_object() && first.contains("at")) scripts.push_back(body);
  }
  return scripts;
}

TEST(ReadmeExamples, EveryScriptExampleRunsAndDumpsWhatItNames) {
  const std::vector<std::string> scripts = ScriptExamples(Readme());
  ASSERT_FALSE(scripts.empty()) << "the README shows no script";
  for (const std::string& script : scripts) {
    std::set<std::string> labels;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
      if (const Json j = Json::parse(line, nullptr, false); j.is_object() && j.contains("dump")) labels.insert(j["dump"]);
    const HeadlessRun r = RunHeadless("", script);
    EXPECT_EQ(r.exitCode, 0) << script << r.err;
    // Erasing a label the script did not ask for, such as that of the closing snapshot, does
    // nothing, so what remains was named but not dumped.
    for (const Json& s : r.snapshots) labels.erase(s["label"].get<std::string>());
    // The message is built only on failure, so begin() is dereferenced only when a label is left.
    EXPECT_TRUE(labels.empty()) << script << "not dumped: " << *labels.begin();
  }
}

TEST(ReadmeExamples, TheSnapshotSectionsListedAreTheOnesASnapshotHas) {
  const std::string readme = Readme();
  const std::string lead = "the game's sections as they exist:";
  const size_t at = readme.find(lead);
  ASSERT_NE(at, std::string::npos) << "the README no longer lists the snapshot's sections";
  // Takes the text between the lead and the next full stop; the search can start at the lead
  // because the lead holds no full stop itself.
  const std::string list = readme.substr(at + lead.size(), readme.find('.', at) - at - lead.size());
  std::set<std::string> listed = {"label", "time", "frame", "settings", "log"};
  // every `name` in backquotes
  for (size_t open = list.find('`'); open != std::string::npos; open = list.find('`', open)) {
    const size_t close = list.find('`', open + 1);
    if (close == std::string::npos) break;
    listed.insert(list.substr(open + 1, close - open - 1));
    // Steps over the closing backquote so that it is not taken as an opening one. With two
    // one-letter names split by a comma and a space, the first pair sits at 0 and 2, open becomes
    // 3 and the next find gives 5.
    open = close + 1;
  }

  // a run under way, so every section has something to show
  const std::vector<Json> snapshots = Snapshots("--seed 3",
                                                "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                                "{\"at\":2.2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                                "{\"at\":8,\"dump\":\"run\"}\n");
  ASSERT_FALSE(snapshots.empty());
  std::set<std::string> present;
  for (const auto& [key, value] : snapshots.front().items()) present.insert(key);
  for (const std::string& key : present) EXPECT_TRUE(listed.count(key)) << "the README's list leaves out `" << key << "`";
  for (const std::string& key : listed) EXPECT_TRUE(present.count(key)) << "the README lists `" << key << "`, which a snapshot lacks";
}

}  // namespace
