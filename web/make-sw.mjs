// Writes the service worker that keeps the game playable offline: sw.js in the built page
// folder, holding the list of the page's files and a cache name made of their bytes' hash, so
// a new build has a cache of its own and never mixes with an older one.
// usage: node make-sw.mjs PAGE_FOLDER
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

export const pageFiles = ["index.html", "page.js", "page.css", "manifest.webmanifest", "icon.svg",
                          "icon-180.png", "icon-192.png", "icon-512.png",
                          "brimvault.js", "brimvault.wasm", "brimvault.data"];

export function writeServiceWorker(folder) {
  const hash = createHash("sha256");
  for (const name of pageFiles) {
    hash.update(name);
    hash.update(readFileSync(join(folder, name)));
  }
  const build = hash.digest("hex").slice(0, 16);
  const template = readFileSync(new URL("./sw-template.js", import.meta.url), "utf8");
  const text = template.replace("__BUILD__", build).replace("__FILES__", JSON.stringify(pageFiles));
  writeFileSync(join(folder, "sw.js"), text);
  return build;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (!process.argv[2]) {
    console.error("usage: node make-sw.mjs PAGE_FOLDER");
    process.exit(2);
  }
  writeServiceWorker(process.argv[2]);
}
