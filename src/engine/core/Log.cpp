/*
 * Gathers log lines in the order written, for callers to search or take; taking them empties the
 * log, so a later search sees just what came after.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  lines.push_back({level, std::string(text)});
  // A view need not end in a zero, so its length is passed as the precision.
  if (echoToStderr)
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

std::vector<LogLine> Log::TakeLines() {
  std::vector<LogLine> taken;
  taken.swap(lines);
  return taken;
}

bool Log::Contains(std::string_view text) const {
  for (const LogLine& line : lines)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
