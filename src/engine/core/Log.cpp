/*
 * Appends lines to a buffer, echoing each to stderr if asked, and drops about half the buffer when
 * it is full. The totals of dropped lines carry over from drop to drop and restart when the lines
 * are taken.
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
  if (lines.size() >= kKeptLines) DropOldest();
  lines.push_back({level, std::string(text)});
  if (echoToStderr)
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::DropOldest() {
  // the count of an earlier drop stands first, and goes with the rest of the oldest half
  const std::size_t going = lines.size() / 2;
  for (std::size_t i = dropped ? 1 : 0; i < going; ++i) {
    ++dropped;
    if (lines[i].level != LogLevel::Info) ++droppedWarnings;
  }
  // Slot 0 stays for the summary: at 1000 lines the first drop counts 500 but erases 499, leaving
  // 501. The next drop skips the summary and counts 499.
  lines.erase(lines.begin() + 1, lines.begin() + static_cast<std::ptrdiff_t>(going));
  lines.front() = {droppedWarnings ? LogLevel::Warning : LogLevel::Info,
                   "log: " + std::to_string(dropped) + " earlier lines dropped, " + std::to_string(droppedWarnings) +
                       " of them warnings or errors"};
}

std::vector<LogLine> Log::TakeLines() {
  std::vector<LogLine> taken;
  taken.swap(lines);
  dropped = 0;
  droppedWarnings = 0;
  return taken;
}

bool Log::Contains(std::string_view text) const {
  for (const LogLine& line : lines)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
