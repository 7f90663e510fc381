// The page around the game: fetches the content, the atlas and the font, draws the display
// list the game sends each frame on a letterboxed canvas, turns pointer events into presses,
// plays sounds through Web Audio, hands the preferences to prefs_store.js, opens links in a new
// tab, keeps the browser's back gesture inside the game and registers the offline cache.
"use strict";

(function () {
  var CONTENT_W = 1280, CONTENT_H = 720;
  var BARS = "#18161c", CONTENT_BACKGROUND = "#faf6ee", MISSING_PICTURE = "rgba(255,0,255,0.63)";
  var canvas = document.getElementById("game");
  var ctx = canvas.getContext("2d", { alpha: false });
  var atlas = null;      // the picture atlas, decoded
  var delivered = {};    // content path -> site file the page fetched itself
  var box = { scale: 1, x: 0, y: 0 }; // content -> device pixels
  var dpr = 1;

  // What the browser test and a curious grown-up can look at (window.shopalong).
  var hook = {
    trace: [], frames: 0, firstFrameMs: -1, frameWorkMs: [], frameGapMs: [],
    consoleErrors: 0, ready: false, failed: "",
    find: function (name) { return JSON.parse(Module.ccall("shopalong_find", "string", ["string"], [name])); },
    // content pixels -> CSS pixels of the page, where a finger would touch
    toPage: function (x, y) {
      var r = canvas.getBoundingClientRect();
      return { x: r.left + (box.x + x * box.scale) / dpr, y: r.top + (box.y + y * box.scale) / dpr };
    },
    lastScreen: function () {
      for (var i = hook.trace.length - 1; i >= 0; --i)
        if (hook.trace[i].lastIndexOf("screen ", 0) === 0) return hook.trace[i].slice(7);
      return "";
    }
  };
  window.shopalong = hook;

  function fail(message) {
    hook.failed = message;
    var note = document.getElementById("loading");
    note.textContent = message;
    note.className = "failed";
  }

  // ---- canvas size: the whole window, in device pixels --------------------------------------
  function fit() {
    dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * dpr));
    var h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    canvas.style.width = window.innerWidth + "px";
    canvas.style.height = window.innerHeight + "px";
    var s = Math.min(w / CONTENT_W, h / CONTENT_H);
    box = { scale: s, x: (w - CONTENT_W * s) / 2, y: (h - CONTENT_H * s) / 2 };
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);

  // ---- drawing ------------------------------------------------------------------------------
  function css(rgba) {
    return "rgba(" + (rgba >>> 24) + "," + ((rgba >>> 16) & 255) + "," + ((rgba >>> 8) & 255) + "," +
      ((rgba & 255) / 255) + ")";
  }
  // Moves to the command's centre, turns it clockwise, mirrors it: as the desktop draws.
  function place(cx, cy, rot, mirrored) {
    var a = rot * Math.PI / 180, c = Math.cos(a) * box.scale, s = Math.sin(a) * box.scale;
    var m = mirrored ? -1 : 1;
    ctx.setTransform(m * c, m * s, -s, c, box.x + cx * box.scale, box.y + cy * box.scale);
  }
  function roundedPath(w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    var x = -w / 2, y = -h / 2;
    ctx.beginPath();
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  var tinted = new Map(); // "x,y,w,h,rgb" -> canvas with the picture multiplied by the colour
  function tintedPicture(ax, ay, aw, ah, rgba) {
    var key = ax + "," + ay + "," + aw + "," + ah + "," + (rgba >>> 8);
    var c = tinted.get(key);
    if (c) return c;
    if (tinted.size > 256) tinted.clear();
    c = document.createElement("canvas");
    c.width = aw; c.height = ah;
    var t = c.getContext("2d");
    t.drawImage(atlas, ax, ay, aw, ah, 0, 0, aw, ah);
    t.globalCompositeOperation = "multiply";
    t.fillStyle = css((rgba | 255) >>> 0);
    t.fillRect(0, 0, aw, ah);
    t.globalCompositeOperation = "destination-in";
    t.drawImage(atlas, ax, ay, aw, ah, 0, 0, aw, ah);
    tinted.set(key, c);
    return c;
  }

  var layouts = new Map(); // wrapped lines of a label, by text, font and width
  function layout(text, font, width) {
    var key = font + "|" + width + "|" + text;
    var l = layouts.get(key);
    if (l) return l;
    if (layouts.size > 512) layouts.clear();
    ctx.font = font;
    var lines = [];
    text.split("\n").forEach(function (paragraph) {
      var words = paragraph.split(" "), line = "";
      for (var i = 0; i < words.length; ++i) {
        var next = line ? line + " " + words[i] : words[i];
        if (line && ctx.measureText(next).width > width) { lines.push(line); line = words[i]; }
        else line = next;
      }
      lines.push(line);
    });
    var m = ctx.measureText("Hg");
    var ascent = m.fontBoundingBoxAscent || m.actualBoundingBoxAscent;
    var descent = m.fontBoundingBoxDescent || m.actualBoundingBoxDescent;
    l = { lines: lines, ascent: ascent, lineHeight: ascent + descent };
    layouts.set(key, l);
    return l;
  }

  var frameStart = 0, lastFrameStart = -1;
  var page = {
    frameStart: function () {
      frameStart = performance.now();
      if (lastFrameStart >= 0) record(hook.frameGapMs, frameStart - lastFrameStart);
      lastFrameStart = frameStart;
    },
    fail: function (message) { fail(message); },
    beginFrame: function () {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = BARS;
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.fillStyle = CONTENT_BACKGROUND;
      ctx.fillRect(box.x, box.y, CONTENT_W * box.scale, CONTENT_H * box.scale);
      ctx.save();
      // What lies beyond the content's edge (the rest of a wide aisle) stays out of the bars.
      ctx.beginPath();
      ctx.rect(box.x, box.y, CONTENT_W * box.scale, CONTENT_H * box.scale);
      ctx.clip();
    },
    rect: function (cx, cy, w, h, rot, mirrored, rgba, shape, radius) {
      if ((rgba & 255) === 0) return;
      place(cx, cy, rot, mirrored);
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(rgba);
      if (shape === 0) { ctx.fillRect(-w / 2, -h / 2, w, h); return; }
      if (shape === 1) roundedPath(w, h, radius);
      else { ctx.beginPath(); ctx.ellipse(0, 0, w / 2, h / 2, 0, 0, 2 * Math.PI); }
      ctx.fill();
    },
    picture: function (cx, cy, w, h, rot, mirrored, rgba, ax, ay, aw, ah) {
      place(cx, cy, rot, mirrored);
      if (!atlas || aw <= 0 || ah <= 0) {
        ctx.globalAlpha = 1;
        ctx.fillStyle = MISSING_PICTURE;
        ctx.fillRect(-w / 2, -h / 2, w, h);
        return;
      }
      var alpha = (rgba & 255) / 255;
      if (alpha <= 0) return;
      ctx.globalAlpha = alpha;
      if ((rgba >>> 8) === 0xffffff) ctx.drawImage(atlas, ax, ay, aw, ah, -w / 2, -h / 2, w, h);
      else ctx.drawImage(tintedPicture(ax, ay, aw, ah, rgba), -w / 2, -h / 2, w, h);
      ctx.globalAlpha = 1;
    },
    text: function (cx, cy, w, h, rot, mirrored, rgba, text, size, bold, align) {
      if (!text || (rgba & 255) === 0) return;
      var font = (bold ? "bold " : "") + size + "px shopalong, sans-serif";
      var l = layout(text, font, w);
      place(cx, cy, rot, mirrored);
      ctx.globalAlpha = 1;
      ctx.font = font;
      ctx.fillStyle = css(rgba);
      ctx.textBaseline = "alphabetic";
      ctx.textAlign = align === 0 ? "left" : align === 2 ? "right" : "center";
      var x = align === 0 ? -w / 2 : align === 2 ? w / 2 : 0;
      var top = -l.lines.length * l.lineHeight / 2;
      for (var i = 0; i < l.lines.length; ++i)
        ctx.fillText(l.lines[i], x, top + i * l.lineHeight + l.ascent);
    },
    endFrame: function () {
      ctx.restore();
      var now = performance.now();
      record(hook.frameWorkMs, now - frameStart);
      if (hook.frames++ === 0) {
        hook.firstFrameMs = now;
        performance.mark("shopalong-first-frame");
        document.getElementById("loading").style.display = "none";
      }
    },

    // ---- sound ------------------------------------------------------------------------------
    // Until the first touch there is no audio context (browsers allow one only after a
    // gesture): clips wait as samples, a looping voice (the music) waits to start, and
    // one-shots are dropped, as nobody has touched anything to hear them.
    play: function (voice, file, volume, pitch, loop) {
      // A loop waits for the first touch, or for its clip while the sound maker is at work.
      if (!audio || !clips[file]) {
        if (loop) waitingLoops[voice] = { file: file, volume: volume, pitch: pitch };
        return;
      }
      var source = audio.createBufferSource(), gain = audio.createGain();
      source.buffer = clips[file];
      source.loop = !!loop;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      gain.gain.value = volume;
      source.connect(gain).connect(audio.destination);
      source.onended = function () { delete voices[voice]; };
      voices[voice] = { source: source, gain: gain };
      source.start();
    },
    setVolume: function (voice, volume) {
      if (voices[voice]) voices[voice].gain.gain.value = volume;
      if (waitingLoops[voice]) waitingLoops[voice].volume = volume;
    },
    setPitch: function (voice, pitch) {
      if (voices[voice] && pitch > 0) voices[voice].source.playbackRate.value = pitch;
      if (waitingLoops[voice]) waitingLoops[voice].pitch = pitch;
    },
    stop: function (voice) {
      delete waitingLoops[voice];
      var v = voices[voice];
      if (!v) return;
      delete voices[voice];
      try { v.source.stop(); } catch (e) { /* never started */ }
    },

    // ---- storage, links, console ------------------------------------------------------------
    storageGet: function (key) { return window.shopalongPrefsStore.get(key); },
    storageSet: function (key, value) { return window.shopalongPrefsStore.set(key, value); },
    storageWatch: function (key) {
      window.shopalongPrefsStore.watch(key, function () { Module._shopalong_prefs_changed(); });
    },
    languages: function () {
      var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ""];
      return Array.prototype.join.call(list, ",");
    },
    delivered: function (path) { return delivered[path] || promisedSounds[path] ? 1 : 0; },
    openUrl: function (url) { window.open(url, "_blank", "noopener,noreferrer"); },
    log: function (level, text) {
      if (text.lastIndexOf("shopalong: ", 0) !== 0) text = "shopalong: " + text;
      if (level === 2) console.error(text);
      else if (level === 1) console.warn(text);
      else console.info(text);
    },
    trace: function (kind, detail) {
      hook.trace.push(detail ? kind + " " + detail : kind);
      if (hook.trace.length > 2000) hook.trace.splice(0, 1000);
    }
  };

  function record(list, ms) {
    list.push(ms);
    if (list.length > 600) list.shift();
  }

  // ---- Web Audio: one context, made at the first touch (browsers require a gesture) -------
  var AudioContextType = window.AudioContext || window.webkitAudioContext;
  var audio = null;
  var pendingClips = {}, clips = {}, voices = {}, waitingLoops = {};
  function makeBuffer(file) {
    var c = pendingClips[file];
    var b = audio.createBuffer(1, c.samples.length, c.rate);
    b.copyToChannel(c.samples, 0);
    clips[file] = b;
  }
  function startWaitingLoops() {
    var loops = waitingLoops;
    waitingLoops = {};
    Object.keys(loops).forEach(function (voice) {
      var l = loops[voice];
      page.play(Number(voice), l.file, l.volume, l.pitch, 1);
    });
  }

  // The sound maker synthesises every clip in a worker while the game starts; recorded clips
  // (the site ships them as files) are fetched meanwhile. The files the content's sound index
  // names are promised to the game; what was made is checked against them when it is done.
  var promisedSounds = {}, recordedSounds = [];
  var soundMaker = null;
  // A recorded clip (16-bit PCM WAV) as samples: the first channel, as the desktop's mixer
  // would play a mono file.
  function wavSamples(buffer) {
    var v = new DataView(buffer), at = 12, channels = 1, rate = 0, bits = 0;
    while (at + 8 <= v.byteLength) {
      var id = String.fromCharCode(v.getUint8(at), v.getUint8(at + 1), v.getUint8(at + 2), v.getUint8(at + 3));
      var size = v.getUint32(at + 4, true);
      if (id === "fmt ") {
        channels = v.getUint16(at + 10, true);
        rate = v.getUint32(at + 12, true);
        bits = v.getUint16(at + 22, true);
      } else if (id === "data" && bits === 16 && rate > 0) {
        var count = Math.floor(Math.min(size, v.byteLength - at - 8) / (2 * channels));
        var samples = new Float32Array(count);
        for (var i = 0; i < count; ++i) samples[i] = v.getInt16(at + 8 + i * 2 * channels, true) / 32768;
        return { samples: samples, rate: rate };
      }
      at += 8 + size + (size & 1);
    }
    throw new Error("not a 16-bit PCM WAV file");
  }
  function fetchRecordedSounds(content) {
    (content.recorded || []).forEach(function (file) {
      fetchOk(file).then(function (r) { return r.arrayBuffer(); }).then(function (bytes) {
        pendingClips[file] = wavSamples(bytes);
        if (audio) { makeBuffer(file); startWaitingLoops(); }
      }).catch(function (e) {
        console.warn("shopalong: the sound " + file + " did not load (" + e.message + ")");
      });
    });
  }
  function promiseSounds(content) {
    try {
      var names = JSON.parse(content.files["sounds/sounds.json"] || "{}");
      Object.keys(names).forEach(function (clip) { promisedSounds["sounds/" + names[clip]] = true; });
    } catch (e) { /* a broken index is the game's to report */ }
  }
  function startSoundMaker() {
    try { soundMaker = new Worker("sounds.js"); } catch (e) {
      console.warn("shopalong: no sound maker (" + e.message + "); the game plays without sound");
      return;
    }
    soundMaker.onmessage = function (e) {
      var m = e.data;
      if (m.done) {
        Object.keys(promisedSounds).forEach(function (file) {
          if (m.done.indexOf(file) < 0 && recordedSounds.indexOf(file) < 0)
            console.warn("shopalong: the sound maker made no " + file);
        });
        soundMaker.terminate();
        return;
      }
      pendingClips[m.file] = { samples: m.samples, rate: m.rate };
      if (audio) { makeBuffer(m.file); startWaitingLoops(); }
    };
    soundMaker.onerror = function (e) {
      console.warn("shopalong: the sound maker stopped (" + e.message + "); some sounds are missing");
    };
  }
  function wakeAudio() {
    if (!AudioContextType || document.hidden) return;
    // A touch counts as a gesture only when it lifts; a context made earlier stays mute.
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (!audio) {
      audio = new AudioContextType();
      Object.keys(pendingClips).forEach(makeBuffer);
      startWaitingLoops();
    }
    if (audio.state === "suspended") audio.resume().catch(function () {});
  }
  document.addEventListener("visibilitychange", function () {
    if (!audio) return;
    if (document.hidden) audio.suspend().catch(function () {});
    else audio.resume().catch(function () {});
  });

  // ---- input: one press at a time, whatever touches the glass -------------------------------
  var pressing = null; // pointerId of the press in flight
  function toContent(e) {
    var r = canvas.getBoundingClientRect();
    return {
      x: ((e.clientX - r.left) * dpr - box.x) / box.scale,
      y: ((e.clientY - r.top) * dpr - box.y) / box.scale
    };
  }
  canvas.addEventListener("pointerdown", function (e) {
    wakeAudio();
    e.preventDefault();
    if (pressing !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
    pressing = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* already gone */ }
    var p = toContent(e);
    Module._shopalong_pointer(0, p.x, p.y);
  });
  canvas.addEventListener("pointermove", function (e) {
    if (e.pointerId !== pressing) return;
    e.preventDefault();
    var p = toContent(e);
    Module._shopalong_pointer(1, p.x, p.y);
  });
  function release(e, cancelled) {
    wakeAudio();
    if (e.pointerId !== pressing) return;
    pressing = null;
    var p = toContent(e);
    // A press the browser took away (a system gesture) ends nowhere: no button under it fires.
    if (cancelled) p = { x: -100000, y: -100000 };
    Module._shopalong_pointer(2, p.x, p.y);
  }
  canvas.addEventListener("pointerup", function (e) { release(e, false); });
  canvas.addEventListener("pointercancel", function (e) { release(e, true); });
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  // Escape is the back key; so is the browser's back gesture, which stays inside the game.
  window.addEventListener("keydown", function (e) {
    wakeAudio();
    if (e.key !== "Escape") return;
    e.preventDefault();
    if (!e.repeat) Module._shopalong_back_key(1);
  });
  window.addEventListener("keyup", function (e) {
    if (e.key === "Escape") { e.preventDefault(); Module._shopalong_back_key(0); }
  });
  history.replaceState({ shopalong: "base" }, "");
  history.pushState({ shopalong: "game" }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ shopalong: "game" }, "");
    if (!hook.ready) return;
    Module._shopalong_back_key(1);
    Module._shopalong_back_key(0);
  });

  // ---- start: content, atlas and font first, then the game ----------------------------------
  function fetchOk(url) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ": " + r.status);
      return r;
    });
  }
  startSoundMaker();
  var contentReady = fetchOk("content.json").then(function (r) { return r.json(); });
  var atlasReady = new Promise(function (resolve, reject) {
    var img = new Image();
    img.onload = function () { resolve(img); };
    img.onerror = function () { reject(new Error("atlas.webp did not load")); };
    img.src = "atlas.webp";
  });
  var fontReady = new FontFace("shopalong", "url(font.woff2)").load().then(function (face) {
    document.fonts.add(face);
  });

  window.Module = {
    page: page,
    noInitialRun: false,
    print: function (t) { console.info(t); },
    printErr: function (t) { console.warn(t); },
    preRun: [function () {
      Module.addRunDependency("shopalong-content");
      Promise.all([contentReady, atlasReady, fontReady]).then(function (got) {
        var content = got[0];
        atlas = got[1];
        delivered = content.delivered;
        promiseSounds(content);
        recordedSounds = content.recorded || [];
        fetchRecordedSounds(content);
        function write(path, data) {
          var full = "/content/" + path;
          Module.FS.mkdirTree(full.slice(0, full.lastIndexOf("/")));
          Module.FS.writeFile(full, data);
        }
        Object.keys(content.files).forEach(function (path) { write(path, content.files[path]); });
        // The start of a file whose body the page fetched in another form (the atlas image's
        // header, which the loader checks; its pixels came as WebP).
        Object.keys(content.heads || {}).forEach(function (path) {
          write(path, Uint8Array.from(atob(content.heads[path]), function (c) { return c.charCodeAt(0); }));
        });
        performance.mark("shopalong-content-ready");
        Module.removeRunDependency("shopalong-content");
      }).catch(function (e) {
        fail("The game could not load: " + e.message);
      });
    }],
    onRuntimeInitialized: function () {
      performance.mark("shopalong-runtime-ready"); // compiled and instantiated; main runs next
      hook.ready = true;
    },
    onAbort: function (what) { fail("The game stopped: " + what); }
  };
  fit();

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("shopalong: no offline copy: " + e.message);
      });
    });
  }
})();
