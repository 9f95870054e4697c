// The page's window onto the game, window.brimvault, there once the game has started:
// snapshot() gives the headless host's snapshot of the running game as an object, and
// persisted() resolves once every completed write has reached IndexedDB (persist() starts a
// copy of the whole folder now, as the page does after each write); frameStats() gives
// the real intervals between frames over the last two seconds (median, 95th percentile, the
// frames dropped), the time in the game's callback and the 3D scene's render scale, with the
// callback's sums since its last call (the benchmark reads them); ready() resolves, with the
// page's clock, once the play control takes a press.
Module.brimvault = Module.brimvault || {};
Module.brimvault.snapshot = () => JSON.parse(UTF8ToString(Module._brimvault_snapshot()));
Module.brimvault.frameStats = () => JSON.parse(UTF8ToString(Module._brimvault_frame_stats()));
// The bot takes the run, or gives it back (true while it plays), as B does on the desktop.
Module.brimvault.toggleBot = () => Module._brimvault_toggle_bot() === 1;
// The replay theatre: theatre() says what it shows (null when it is closed: its refusal, or the
// frame it stands at of how many, whether it plays and at what speed); openReplay(bytes) watches
// a recording's bytes, refuseReplay(kind, detail) shows the page's own refusal ("otherSite" with
// the site, "notDownloaded" with what went wrong, "unreadable", "tooLarge"); savedRecording() gives
// the last run's recording as {name, bytes}, or null.
Module.brimvault.theatre = () => JSON.parse(UTF8ToString(Module._brimvault_theatre()));
Module.brimvault.openReplay = bytes => {
  const path = "/tmp/brimvault-opened.replay";
  FS.writeFile(path, bytes);
  const opened = Module.ccall("brimvault_open_replay", "number", ["string"], [path]) === 1;
  FS.unlink(path);
  return opened;
};
Module.brimvault.refuseReplay = (kind, detail) =>
  Module.ccall("brimvault_refuse_replay", null, ["string", "string"], [kind, detail || ""]);
Module.brimvault.savedRecording = () => {
  const path = UTF8ToString(Module._brimvault_saved_recording());
  return path ? { name: path.split("/").pop(), bytes: FS.readFile(path) } : null;
};
