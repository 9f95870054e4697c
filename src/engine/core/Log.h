#pragma once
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
// tests read them) and, unless silenced, echoed to stderr as they come.
class Log {
 public:
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& Lines() const { return lines; }
  std::vector<LogLine> TakeLines();
  bool Contains(std::string_view text) const;

  bool echoToStderr = true;

 private:
  std::vector<LogLine> lines;
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
