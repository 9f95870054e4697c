/*
 * Queues label text in one shared buffer, addressed by offsets, not pointers.
 */
#include "engine/ui/UiOverlay.h"

namespace engine {

void UiOverlay::Label(Rect rect, std::string_view text) {
  const size_t begin = chars.size();
  chars.append(text);
  calls.push_back({rect, begin, chars.size()});
}

}  // namespace engine
