#pragma once
#include <string>

namespace hosts {

// The game's data folder in the browser: a folder kept in IndexedDB (emscripten's IDBFS).
// Files are written there as on the desktop (temporary file, rename); each completed write is
// copied to IndexedDB at once, and again when the page is hidden or closed.
class WebStorage {
 public:
  static constexpr const char* kFolder = "/brimvault";

  // Mounts the folder and loads what IndexedDB holds into it, then calls ready(true), or
  // ready(false) when the browser keeps no storage (the game then runs on memory alone).
  static void Mount(void (*ready)(bool persistent));
  // Copies the folder to IndexedDB now (after the copy under way, if there is one), for a
  // file written without a rename.
  static void Persist();
};

}  // namespace hosts
