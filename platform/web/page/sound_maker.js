// The sound maker's worker: the page hands it sounds.wasm (downloaded, and tried again when it
// did not arrive), then it runs sounds.js, which posts each clip it makes. A start that fails
// is posted as {failed}, so the page can try again.
"use strict";
self.onmessage = function (e) {
  self.onmessage = null;
  self.Module = {
    wasmBinary: e.data.wasm,
    onAbort: function (what) { postMessage({ failed: String(what) }); }
  };
  try {
    importScripts("sounds.js");
  } catch (err) {
    postMessage({ failed: "sounds.js did not load (" + String(err && err.message || err) + ")" });
  }
};
