// The page's downloads, each tried again by itself a few times before the page gives up; the
// loading cart, which fills as the first frame's files arrive; and the pictures shown when a
// download failed for good: the game's (a big retry button and a line for the grown-up) and
// the sounds' (a small one in the corner, as the game goes on without them).
"use strict";

(function () {
  var TRIES = 4, FIRST_PAUSE_MS = 400; // pauses of 0.4, 0.8 and 1.6 s between the tries
  var GOODS = 5; // in the loading cart
  var loading = document.getElementById("loading");
  var firstBytes = Number(loading.getAttribute("data-bytes")) || 0;
  var received = 0, goodsIn = 0;

  function countIntoCart(bytes) {
    received += bytes;
    var goods = firstBytes > 0 ? Math.min(GOODS, Math.floor(GOODS * received / firstBytes)) : 0;
    while (goodsIn < goods) document.getElementById("good" + ++goodsIn).classList.add("in");
  }

  function reason(e) {
    return String(e && e.message || e);
  }

  // `attempt()` (a promise) again after a pause that doubles each time, until it succeeds or
  // TRIES attempts have failed.
  function retrying(what, attempt) {
    var tries = 0;
    function next() {
      return Promise.resolve().then(attempt).catch(function (e) {
        if (++tries >= TRIES) throw new Error(what + " did not download (" + reason(e) + ")");
        console.warn("shopalong: " + what + " did not download (" + reason(e) + "); trying again");
        return new Promise(function (r) { setTimeout(r, FIRST_PAUSE_MS << (tries - 1)); }).then(next);
      });
    }
    return next();
  }

  var started = window.shopalongStarted || {}; // url -> the request index.html's head made
  function fetchOk(url) {
    var asked = started[url];
    delete started[url];
    return (asked || fetch(url)).then(function (r) {
      if (!r.ok) throw new Error(url + ": " + r.status);
      return r;
    });
  }

  // The whole body as an ArrayBuffer, counted into the loading cart as it arrives.
  function countedBytes(response) {
    if (!response.body || !response.body.getReader) return response.arrayBuffer();
    var reader = response.body.getReader(), parts = [], size = 0;
    function pump() {
      return reader.read().then(function (got) {
        if (!got.done) {
          parts.push(got.value);
          size += got.value.length;
          countIntoCart(got.value.length);
          return pump();
        }
        var all = new Uint8Array(size), at = 0;
        parts.forEach(function (p) { all.set(p, at); at += p.length; });
        return all.buffer;
      });
    }
    return pump();
  }

  // Counts a body into the loading cart as it arrives, keeping nothing.
  function countOnly(stream) {
    var reader = stream.getReader();
    function pump() {
      return reader.read().then(function (got) {
        if (got.done) return;
        countIntoCart(got.value.length);
        return pump();
      });
    }
    return pump();
  }

  // A file of the first frame, retried: its bytes.
  function firstFrameFile(url) {
    return retrying(url, function () { return fetchOk(url).then(countedBytes); });
  }

  // The game's module, compiled as it streams in (the first try takes the request the page's
  // head made). Any failure (the network, a cut-off body) starts it again.
  function wasmInstance(url, imports) {
    return retrying(url, function () {
      return fetchOk(url).then(function (r) {
        if (!WebAssembly.instantiateStreaming || !r.body || !r.body.tee)
          return countedBytes(r).then(function (b) { return WebAssembly.instantiate(b, imports); });
        var two = r.body.tee();
        countOnly(two[1]).catch(function () { /* the compile reports it */ });
        return WebAssembly.instantiateStreaming(
          new Response(two[0], { headers: { "Content-Type": "application/wasm" } }), imports);
      });
    });
  }

  function loadScript(url) {
    return retrying(url, function () {
      return new Promise(function (ok, no) {
        var s = document.createElement("script");
        s.src = url;
        s.onload = ok;
        s.onerror = function () { s.remove(); no(new Error(url + " did not load")); };
        document.body.appendChild(s);
      });
    });
  }

  function showFailure(forGrownUp) {
    loading.style.display = "none";
    document.getElementById("grown-up").textContent = forGrownUp;
    document.getElementById("failed").classList.add("shown");
  }
  document.getElementById("retry").addEventListener("click", function () { location.reload(); });

  var soundFailed = document.getElementById("sound-failed"), soundRetry = null;
  function showSoundFailure(retry) {
    soundRetry = retry;
    soundFailed.classList.add("shown");
  }
  document.getElementById("sound-retry").addEventListener("click", function () {
    soundFailed.classList.remove("shown");
    if (soundRetry) soundRetry();
  });

  window.shopalongDownloads = {
    retrying: retrying, fetchOk: fetchOk, firstFrameFile: firstFrameFile, wasmInstance: wasmInstance,
    loadScript: loadScript, showFailure: showFailure, showSoundFailure: showSoundFailure
  };
})();
