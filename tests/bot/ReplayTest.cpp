// Recordings of bot sessions through the real headless executable: played back, the same game;
// damaged or foreign, refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "hosts/headless/HeadlessProcess.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// The recording's closing line made to fit what precedes it, as a writer of that text would make it.
std::string Resealed(const std::string& text) {
  const size_t last = text.rfind('\n', text.size() - 2) + 1;
  uint64_t check = 14695981039346656037ull;
  for (size_t i = 0; i < last; ++i) {
    check ^= static_cast<unsigned char>(text[i]);
    check *= 1099511628211ull;
  }
  nlohmann::json closing = nlohmann::json::parse(text.substr(last));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(check));
  closing["check"] = hex;
  return text.substr(0, last) + closing.dump() + "\n";
}

struct Recording {
  fs::path folder = fs::temp_directory_path() / ("brimvault-replay-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = folder / "run.replay";
  nlohmann::json end;  // the recorded session's last snapshot, its bot section aside
  int continues = 0;
  Recording() {
    fs::create_directories(folder);
    // a session with deaths and continues
    const auto lines = Snapshots("--bot casual --seed 4 --seconds 70 --record " + file.string(), "");
    end = lines.back();
    continues = end["bot"]["continues"].get<int>();
    end.erase("bot");
  }
  ~Recording() { fs::remove_all(folder); }
};

TEST(Replay, ABotSessionPlayedBackEndsInTheSameSnapshot) {
  Recording r;
  const auto replayed = Snapshots("--replay " + r.file.string(), "");
  ASSERT_EQ(replayed.size(), 1u);
  EXPECT_GT(r.end["run"]["distance"].get<int>(), 0) << "the recorded session never ran";
  EXPECT_GT(r.continues, 0) << "the recorded session never died and went on";
  EXPECT_EQ(replayed.back(), r.end);
}

TEST(Replay, ADamagedOrForeignRecordingIsRefused) {
  Recording r;
  const std::string good = Read(r.file);
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  std::string flipped = good;
  flipped[flipped.find("\"touch\":[") + 12] ^= 1;  // one digit of a touch
  std::string foreign = good;
  foreign.insert(foreign.find("\"game\":\"") + 8, "an older ");  // another build's name
  const Case cases[] = {
      {"a changed touch", flipped, "damaged"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"another build", Resealed(foreign), "another version of the game"},
      {"another build, not resealed", foreign, "damaged"},
      {"empty", "", "cut short"},
  };
  for (const Case& c : cases) {
    Write(r.file, c.text);
    const HeadlessRun run = RunHeadless("--replay " + r.file.string(), "");
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.what;
  }
}

}  // namespace
