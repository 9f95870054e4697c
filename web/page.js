// Our page around the game: sizes the canvas to the screen's device pixels, shows the
// download's progress, and says plainly when this browser cannot run the game.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = loading.querySelector(".fill");
  const status = loading.querySelector(".status");
  const failure = document.getElementById("failure");

  function fail(text) {
    loading.hidden = true;
    failure.querySelector(".message").textContent = text;
    failure.hidden = false;
  }

  function progress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) status.textContent = text;
  }

  // Sharp on dense screens: the drawing buffer has one pixel per device pixel, up to 3 per
  // CSS pixel (more costs fill rate a phone does not have and shows nothing more).
  function fit() {
    const ratio = Math.min(window.devicePixelRatio || 1, 3);
    const rect = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  fit();

  const probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    fail("Brimvault needs WebGL 2, which this browser does not offer or has switched off. " +
         "Try an up-to-date Chrome, Firefox, Edge or Safari, and make sure hardware acceleration is on.");
    return;
  }
  if (typeof WebAssembly !== "object") {
    fail("Brimvault needs WebAssembly, which this browser does not offer.");
    return;
  }

  // The download: the code (brimvault.wasm, fetched here so its bytes can be counted) and the
  // data file (fonts; emscripten reports its bytes) fill the bar together.
  const parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  // each part's share of the bar is about its share of the bytes; a part whose size is not
  // known yet counts as not begun
  const share = { wasm: 0.35, data: 0.65 };
  function showDownload() {
    let done = 0;
    for (const name in parts) {
      const p = parts[name];
      if (p.total > 0) done += share[name] * Math.min(1, p.loaded / p.total);
    }
    progress(0.05 + 0.9 * done, "Loading");
  }

  function fetchCode() {
    return fetch("brimvault.wasm", { credentials: "same-origin" }).then(function (answer) {
      if (!answer.ok) throw new Error("brimvault.wasm: " + answer.status);
      parts.wasm.total = Number(answer.headers.get("Content-Length")) || 0;
      if (!answer.body || !answer.body.getReader) return answer.arrayBuffer();
      const reader = answer.body.getReader(), chunks = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            const bytes = new Uint8Array(parts.wasm.loaded);
            let at = 0;
            for (const c of chunks) { bytes.set(c, at); at += c.length; }
            return bytes.buffer;
          }
          chunks.push(step.value);
          parts.wasm.loaded += step.value.length;
          showDownload();
          return pump();
        });
      }
      return pump();
    }).then(function (bytes) {
      parts.wasm.loaded = parts.wasm.total = Math.max(1, bytes.byteLength);  // whatever the header said
      showDownload();
      return bytes;
    });
  }
  const code = fetchCode();

  let started = false;
  window.Module = {
    canvas: canvas,
    // the code comes from the fetch above, downloaded beside the data file
    instantiateWasm: function (imports, done) {
      code.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { done(result.instance, result.module); })
          .catch(function () { fail("Brimvault could not be downloaded. Check the connection and reload the page."); });
      return {};
    },
    setStatus: function (text) {
      if (started) return;
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) {
        parts.data.loaded = Number(m[1]);
        parts.data.total = Number(m[2]);
        showDownload();
      } else if (text) progress(0.95, "Starting");
    },
    onGameStarted: function () {
      started = true;
      progress(1, "");
      loading.hidden = true;
      canvas.focus();
      phoneManners();
      offline();
      theatre();
    },
    onGameFailed: fail,
    onAbort: function () { fail("Brimvault stopped with an error. Reloading the page starts it again."); },
  };
  progress(0.05, "Loading");

  const script = document.createElement("script");
  script.src = "brimvault.js";
  script.async = true;
  script.onerror = function () { fail("Brimvault could not be downloaded. Check the connection and reload the page."); };
  document.body.appendChild(script);

  // A phone app's manners, once the game runs: the screen stays awake while a run plays; the
  // back gesture or button goes to the game first (a run pauses, a panel closes) and leaves the
  // page only from the menu; a fullscreen page stays upright. The game's vibration goes
  // straight to navigator.vibrate.
  function phoneManners() {
    const api = window.brimvault;
    let lock = null, awake = false;
    function keepAwake(on) {
      if (on === awake) return;
      awake = on;
      if (on) {
        if (!navigator.wakeLock) return;
        navigator.wakeLock.request("screen").then(function (l) {
          if (!awake) { l.release(); return; }
          lock = l;
          l.addEventListener("release", function () { if (lock === l) { lock = null; awake = false; } });
        }).catch(function () { awake = false; });
      } else if (lock) {
        const l = lock;
        lock = null;
        l.release().catch(function () {});
      }
    }
    // resolved once the play control takes a press: the time a player waits for the menu
    let markReady;
    const ready = new Promise(function (done) { markReady = done; });
    api.ready = function () { return ready; };
    let readyAt = 0;
    function watch() {
      keepAwake(document.visibilityState === "visible" && Module._brimvault_run_phase() === 1);
      if (!readyAt && Module._brimvault_play_ready()) {
        readyAt = performance.now();
        markReady(readyAt);
      }
      requestAnimationFrame(watch);
    }
    requestAnimationFrame(watch);

    history.pushState({ brimvault: true }, "");
    window.addEventListener("popstate", function () {
      if (Module._brimvault_back()) history.pushState({ brimvault: true }, "");
      else history.back();
    });

    // the safe area, as the canvas's own insets in CSS pixels, whenever the screen changes
    const probe = document.getElementById("safe-probe");
    function safeArea() {
      const p = getComputedStyle(probe), r = canvas.getBoundingClientRect();
      const inset = (css, covered) => Math.max(0, (parseFloat(css) || 0) - covered);
      Module._brimvault_set_safe_area(inset(p.paddingTop, r.top), inset(p.paddingRight, innerWidth - r.right),
                                      inset(p.paddingBottom, innerHeight - r.bottom), inset(p.paddingLeft, r.left));
    }
    safeArea();
    // QA: a frame budget other than the display's for the scene's scale
    const budget = Number(new URLSearchParams(location.search).get("frame-budget"));
    if (budget > 0) Module._brimvault_set_frame_budget(budget);
    window.addEventListener("resize", safeArea);
    window.addEventListener("orientationchange", safeArea);

    document.addEventListener("fullscreenchange", function () {
      if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
        screen.orientation.lock("portrait").catch(function () {});
    });
  }

  // The replay theatre's ways in and out of the page: a recording from a file (the picker the
  // replay shelf's OPEN FILE opens, or one dropped on the page) or from ?replay=URL on this
  // site, and the last run's recording saved as a download (the shelf's SAVE LAST). What
  // cannot be played says why on the canvas, in the theatre's own card.
  function theatre() {
    const api = window.brimvault;
    // the largest recording the game makes, with room for its closing lines
    const largest = 8 * 1024 * 1024 + 64 * 1024;
    // (the card says why in the player's language: the page names the reason and what it places)
    function openFile(file) {
      if (file.size > largest) { api.refuseReplay("tooLarge"); return; }
      file.arrayBuffer().then(function (bytes) { api.openReplay(new Uint8Array(bytes)); },
                              function () { api.refuseReplay("unreadable"); });
    }
    const picker = document.createElement("input");
    picker.type = "file";
    picker.accept = ".replay";
    picker.id = "replay-file";
    picker.hidden = true;
    picker.addEventListener("change", function () {
      if (picker.files && picker.files[0]) openFile(picker.files[0]);
      picker.value = "";
    });
    document.body.appendChild(picker);
    document.addEventListener("dragover", function (e) { e.preventDefault(); });
    document.addEventListener("drop", function (e) {
      e.preventDefault();
      const file = e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0];
      if (file) openFile(file);
    });

    function save() {
      const saved = api.savedRecording();
      if (!saved) return false;
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([saved.bytes], { type: "application/octet-stream" }));
      link.download = "brimvault-" + saved.name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      return true;
    }
    api.saveRecording = save;
    // the shelf's requests come a frame after the tap, well inside the tap's user activation
    function requests() {
      const r = Module._brimvault_page_request();
      if (r === 1) picker.click();
      else if (r === 2) save();
      requestAnimationFrame(requests);
    }
    requestAnimationFrame(requests);

    const wanted = new URLSearchParams(location.search).get("replay");
    if (wanted === null) return;
    let url = null;
    try { url = new URL(wanted, location.href); } catch (e) {}
    if (!url || url.origin !== location.origin) {
      api.refuseReplay("otherSite", url ? url.origin : wanted);
      return;
    }
    // same origin only, redirects included
    fetch(url, { mode: "same-origin", credentials: "same-origin" }).then(function (answer) {
      if (!answer.ok) throw new Error("HTTP\u00a0" + answer.status);  // (kept on one line of the card)
      if (Number(answer.headers.get("Content-Length")) > largest) throw new Error("too large");
      return answer.arrayBuffer();
    }).then(function (bytes) {
      if (bytes.byteLength > largest) api.refuseReplay("tooLarge");
      else api.openReplay(new Uint8Array(bytes));
    }).catch(function (e) {
      if (e.message === "too large") api.refuseReplay("tooLarge");
      else api.refuseReplay("notDownloaded", e.message);
    });
  }

  // Offline after one visit: the service worker keeps this build's files. A newer build found
  // at this visit waits, and takes over once this page's game is running (everything it needs
  // is in memory then), so the next visit is wholly the new build.
  function offline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      function takeOver(worker) { if (worker) worker.postMessage("take-over"); }
      takeOver(registration.waiting);
      registration.addEventListener("updatefound", function () {
        const worker = registration.installing;
        worker.addEventListener("statechange", function () { if (worker.state === "installed") takeOver(worker); });
      });
    }).catch(function (e) { console.warn("brimvault: no offline copy: " + e); });
  }

  // the game's gestures are the page's only gestures
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
})();
