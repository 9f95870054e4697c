#include "hosts/web/WebStorage.h"

#include <emscripten.h>

namespace {

void (*readyCallback)(bool) = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brimvault_storage_ready(int persistent) {
  if (readyCallback) readyCallback(persistent != 0);
}

// The copy to IndexedDB runs after every rename in the folder, which is where each atomic
// write (and each unreadable file kept aside) completes. Copies never overlap: a write that
// lands during one asks for another after it, so the last write always reaches the disk.
// brimvault.persisted() resolves once nothing is waiting.
EM_JS(void, brimvault_mount_storage, (const char* folderPtr), {
  const folder = UTF8ToString(folderPtr);
  const api = (Module.brimvault = Module.brimvault || {});
  let running = false, again = false, waiters = [];
  const settle = () => { const w = waiters; waiters = []; w.forEach(f => f()); };
  const persist = () => {
    if (!api.persistent) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, err => {
      running = false;
      if (err) console.warn("brimvault: cannot store the saves in IndexedDB", err);
      if (again) { again = false; persist(); } else settle();
    });
  };
  api.persist = persist;
  api.persisted = () => new Promise(resolve => {
    if (!running && !again) resolve(); else waiters.push(resolve);
  });

  const rename = FS.rename;
  FS.rename = function(from, to) {
    const result = rename.apply(this, arguments);
    if (String(to).startsWith(folder + "/")) persist();
    return result;
  };
  document.addEventListener("visibilitychange", () => { if (document.hidden) persist(); });
  window.addEventListener("pagehide", persist);

  try {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    console.warn("brimvault: no persistent storage", e);
    api.persistent = false;
    _brimvault_storage_ready(0);
    return;
  }
  FS.syncfs(true, err => {
    api.persistent = !err;
    if (err) console.warn("brimvault: cannot read the saves from IndexedDB; this visit's progress is not kept", err);
    _brimvault_storage_ready(api.persistent ? 1 : 0);
  });
});

EM_JS(void, brimvault_persist_storage, (), {
  if (Module.brimvault && Module.brimvault.persist) Module.brimvault.persist();
});

namespace hosts {

void WebStorage::Mount(void (*ready)(bool)) {
  readyCallback = ready;
  brimvault_mount_storage(kFolder);
}

void WebStorage::Persist() { brimvault_persist_storage(); }

}  // namespace hosts
