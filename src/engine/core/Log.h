#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The diagnostic log. Lines are kept until taken (the headless host puts them in its snapshots,
// tests read them) and, unless silenced, echoed to stderr as they come. A host that never takes
// them (the window, the page) keeps the latest kKeptLines only: past that the oldest half goes,
// and a line in its place says how many went and whether a warning was among them.
class Log {
 public:
  static constexpr std::size_t kKeptLines = 1000;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& Lines() const { return lines; }
  std::vector<LogLine> TakeLines();
  bool Contains(std::string_view text) const;

  bool echoToStderr = true;

 private:
  void DropOldest();

  std::vector<LogLine> lines;
  std::size_t dropped = 0;          // since the lines were last taken
  std::size_t droppedWarnings = 0;  // warnings and errors among them
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
