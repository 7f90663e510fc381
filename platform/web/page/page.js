// The page around the game: fetches the content, the first screen's part of the atlas, the font
// and the game (downloads.js), hands the game its content files as it reads them, draws the display list the game sends each frame on a canvas
// the content fills, fetches the rest of the atlas and the sound clips after the first frame,
// turns pointer events into presses, plays sounds through Web Audio, hands the
// preferences to prefs_store.js, opens links in a new
// tab, keeps the browser's back gesture inside the game and registers the offline cache.
"use strict";

(function () {
  var CONTENT_W = 1280, CONTENT_H = 720;
  var BARS = "#18161c", CONTENT_BACKGROUND = "#faf6ee", MISSING_PICTURE = "rgba(255,0,255,0.63)";
  var canvas = document.getElementById("game");
  var ctx = canvas.getContext("2d", { alpha: false });
  var atlas = null;      // the picture atlas, decoded
  var content = { files: {}, heads: {} }; // the content bundle (content.json), once it came
  var delivered = {};    // content path -> site file the page fetched itself
  var box = { scale: 1, x: 0, y: 0 }; // content -> device pixels
  var contentW = CONTENT_W, contentH = CONTENT_H; // the content's size on this screen
  var insets = { left: 0, top: 0, right: 0, bottom: 0 }; // the page's safe area, device pixels
  // The system's reduced-motion setting, read every frame: the game's motion becomes gentle.
  var lessMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : { matches: false };
  var dpr = 1;

  // What the browser test and a curious grown-up can look at (window.shopalong).
  var hook = {
    trace: [], frames: 0, drawnFrames: 0, clipsMade: 0, firstFrameMs: -1, frameWorkMs: [], frameGapMs: [],
    repaintedShare: [], // of the canvas, per frame drawn
    consoleErrors: 0, ready: false, failed: "",
    find: function (name) { return JSON.parse(Module.ccall("shopalong_find", "string", ["string"], [name])); },
    controls: function () { return JSON.parse(Module.ccall("shopalong_controls", "string", [], [])); },
    clipMade: function (file) { return !!pendingClips[file]; },
    // content pixels -> CSS pixels of the page, where a finger would touch
    toPage: function (x, y) {
      var r = canvas.getBoundingClientRect();
      return { x: r.left + (box.x + x * box.scale) / dpr, y: r.top + (box.y + y * box.scale) / dpr };
    },
    // The canvas as the frames' damaged repaints left it, against the same frame drawn whole:
    // the share of pixels that differ.
    repaintDifference: function () {
      var w = canvas.width, h = canvas.height;
      var kept = ctx.getImageData(0, 0, w, h).data;
      Module._shopalong_draw_all_again();
      var whole = ctx.getImageData(0, 0, w, h).data, differ = 0;
      for (var i = 0; i < kept.length; i += 4)
        if (Math.abs(kept[i] - whole[i]) > 3 || Math.abs(kept[i + 1] - whole[i + 1]) > 3 ||
            Math.abs(kept[i + 2] - whole[i + 2]) > 3) ++differ;
      return differ / (w * h);
    },
    // the content's size on this screen and its box on the canvas (device pixels)
    layout: function () {
      return { contentW: contentW, contentH: contentH, box: box, dpr: dpr, insets: insets,
               canvasW: canvas.width, canvasH: canvas.height };
    },
    lastScreen: function () {
      for (var i = hook.trace.length - 1; i >= 0; --i)
        if (hook.trace[i].lastIndexOf("screen ", 0) === 0) return hook.trace[i].slice(7);
      return "";
    }
  };
  window.shopalong = hook;

  var downloads = window.shopalongDownloads;
  function fail(message) {
    hook.failed = message;
    console.warn("shopalong: " + message);
    downloads.showFailure(message);
  }

  // ---- canvas size: the whole window, at most two canvas pixels per CSS pixel ---------------
  // A third pixel per point costs more than twice the repaint for little a child would see; and
  // past two million pixels (a 10-inch tablet at two) an old tablet's repaints miss frames.
  var MOST_PIXELS_PER_POINT = 2, MOST_CANVAS_PIXELS = 2.0e6;
  function canvasPixelsPerPoint() {
    var points = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.min(window.devicePixelRatio || 1, MOST_PIXELS_PER_POINT, Math.sqrt(MOST_CANVAS_PIXELS / points));
  }
  // The game draws only what changed; a canvas that was cleared or resized needs all of it.
  function repaintAll() {
    if (hook.ready) Module._shopalong_repaint_all();
  }
  function fit() {
    dpr = canvasPixelsPerPoint();
    var w = Math.max(1, Math.round(window.innerWidth * dpr));
    var h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; repaintAll(); }
    canvas.style.width = window.innerWidth + "px";
    canvas.style.height = window.innerHeight + "px";
    var safe = getComputedStyle(document.getElementById("safe"));
    insets = { left: parseFloat(safe.paddingLeft) * dpr || 0, top: parseFloat(safe.paddingTop) * dpr || 0,
               right: parseFloat(safe.paddingRight) * dpr || 0, bottom: parseFloat(safe.paddingBottom) * dpr || 0 };
    fitContent();
  }
  // The game extends its content to the canvas's shape; what is left over (a shape beyond the
  // content's range) is bars.
  function fitContent() {
    var s = Math.min(canvas.width / contentW, canvas.height / contentH);
    box = { scale: s, x: (canvas.width - contentW * s) / 2, y: (canvas.height - contentH * s) / 2 };
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);

  // ---- drawing ------------------------------------------------------------------------------
  var colours = new Map(); // rgba -> its CSS text, made once
  function css(rgba) {
    var text = colours.get(rgba);
    if (text) return text;
    if (colours.size > 1024) colours.clear();
    text = "rgba(" + (rgba >>> 24) + "," + ((rgba >>> 16) & 255) + "," + ((rgba >>> 8) & 255) + "," +
      ((rgba & 255) / 255) + ")";
    colours.set(rgba, text);
    return text;
  }
  // The canvas parses a font each time one is set, even the same one: set it only when it changes.
  var fontNow = "";
  function useFont(font) {
    if (fontNow !== font) { ctx.font = font; fontNow = font; }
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

  var pictures = window.shopalongPictureSource();
  // The smoothing each picture asks for, set only when it changes.
  var qualityNow = "";
  function useQuality(quality) {
    if (qualityNow !== quality) { ctx.imageSmoothingQuality = quality; qualityNow = quality; }
  }

  var layouts = new Map(); // wrapped lines of a label, by text, font and width
  function layout(text, font, width) {
    var key = font + "|" + width + "|" + text;
    var l = layouts.get(key);
    if (l) return l;
    if (layouts.size > 512) layouts.clear();
    useFont(font);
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
  var damaged = []; // x, y, w, h of each rectangle to repaint this frame, content pixels
  // The damaged rectangles in canvas pixels, widened to whole pixels (no further: a command
  // just outside a rectangle is not drawn again), inside the content's box, as the clip of
  // this frame's drawing.
  // The content's box in whole canvas pixels: a clip edge inside a pixel would blend that
  // pixel again at each repaint.
  function contentEdges() {
    return { left: Math.round(box.x), top: Math.round(box.y),
             right: Math.round(box.x + contentW * box.scale), bottom: Math.round(box.y + contentH * box.scale) };
  }
  function clipToDamage(counted) {
    var edges = contentEdges(), left = edges.left, top = edges.top, right = edges.right, bottom = edges.bottom;
    var repainted = 0;
    ctx.beginPath();
    for (var i = 0; i < damaged.length; i += 4) {
      var x0 = Math.max(left, Math.floor(box.x + damaged[i] * box.scale));
      var y0 = Math.max(top, Math.floor(box.y + damaged[i + 1] * box.scale));
      var x1 = Math.min(right, Math.ceil(box.x + (damaged[i] + damaged[i + 2]) * box.scale));
      var y1 = Math.min(bottom, Math.ceil(box.y + (damaged[i + 1] + damaged[i + 3]) * box.scale));
      if (x1 > x0 && y1 > y0) { ctx.rect(x0, y0, x1 - x0, y1 - y0); repainted += (x1 - x0) * (y1 - y0); }
    }
    if (counted) record(hook.repaintedShare, repainted / (canvas.width * canvas.height));
    ctx.clip();
  }
  // The drawing state every frame starts from, on the canvas or the layer.
  function startDrawing(w, h) {
    if (w !== contentW || h !== contentH) { contentW = w; contentH = h; fitContent(); }
    fontNow = ""; // the canvas's state is restored at the frame's end
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    // Scaled and turned pictures filtered, as on the desktop; a resized canvas forgets it.
    // A picture drawn small is filtered from a halved atlas (picture_source.js).
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = qualityNow = "medium";
  }
  function fillContentBackground() {
    var edges = contentEdges();
    ctx.fillStyle = CONTENT_BACKGROUND;
    ctx.fillRect(edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top);
  }
  // The scenery under what moves, painted as the canvas would be (the game chooses which
  // commands): a frame restores its damage from here with one copy.
  var layer = null, layerCtx = null, canvasCtx = ctx;
  var shown = { w: 0, h: 0, left: 0, bottom: 0, right: 0, top: 0, reducedMotion: false };
  var page = {
    frameStart: function () {
      frameStart = performance.now();
      if (lastFrameStart >= 0) record(hook.frameGapMs, frameStart - lastFrameStart);
      lastFrameStart = frameStart;
    },
    frameEnd: function () {
      record(hook.frameWorkMs, performance.now() - frameStart);
      ++hook.frames;
    },
    // `message` names one of the page's words ("damaged"), or is the words themselves.
    fail: function (message) { fail(window.shopalongWords.get(message)); },
    // Asked every frame: one object, filled anew.
    screen: function () {
      shown.w = canvas.width; shown.h = canvas.height;
      shown.left = insets.left; shown.bottom = insets.bottom; shown.right = insets.right; shown.top = insets.top;
      shown.reducedMotion = lessMotion.matches;
      return shown;
    },
    damage: function (x, y, w, h) { damaged.push(x, y, w, h); },
    beginLayer: function (w, h, patch) {
      if (!layer) {
        layer = document.createElement("canvas");
        layerCtx = layer.getContext("2d", { alpha: false });
      }
      if (layer.width !== canvas.width || layer.height !== canvas.height) {
        layer.width = canvas.width;
        layer.height = canvas.height;
      }
      ctx = layerCtx;
      startDrawing(w, h);
      ctx.save();
      if (patch) clipToDamage(false);
      else {
        var edges = contentEdges();
        ctx.beginPath();
        ctx.rect(edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top);
        ctx.clip();
      }
      fillContentBackground();
    },
    endLayer: function () {
      ctx.restore();
      ctx = canvasCtx;
    },
    beginFrame: function (w, h, layered) {
      startDrawing(w, h);
      if (damaged.length === 4 && damaged[0] <= 0 && damaged[1] <= 0 &&
          damaged[2] >= contentW && damaged[3] >= contentH) {
        ctx.fillStyle = BARS;
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      }
      ctx.save();
      // What lies beyond the content's edge (the rest of a wide aisle) stays out of the bars.
      clipToDamage(true);
      damaged.length = 0;
      // A copy pixel for pixel: smoothing on, the canvas would make the whole layer's mipmaps.
      if (layered) {
        ctx.imageSmoothingEnabled = false;
        ctx.drawImage(layer, 0, 0);
        ctx.imageSmoothingEnabled = true;
      }
      else fillContentBackground();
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
      var from = pictures.choose(ax, ay, aw, ah, Math.max(Math.abs(w) / aw, Math.abs(h) / ah) * box.scale,
                                 rgba >>> 8);
      useQuality(from.quality);
      ctx.drawImage(from.image, from.x, from.y, from.w, from.h, -w / 2, -h / 2, w, h);
      ctx.globalAlpha = 1;
    },
    text: function (cx, cy, w, h, rot, mirrored, rgba, text, size, bold, align) {
      if (!text || (rgba & 255) === 0) return;
      var font = (bold ? "bold " : "") + size + "px shopalong, sans-serif";
      var l = layout(text, font, w);
      place(cx, cy, rot, mirrored);
      ctx.globalAlpha = 1;
      useFont(font);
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
      if (hook.drawnFrames++ === 0) {
        hook.firstFrameMs = now;
        performance.mark("shopalong-first-frame");
        document.getElementById("loading").style.display = "none";
        setTimeout(afterFirstFrame, 0);
      }
    },

    // ---- sound ------------------------------------------------------------------------------
    // Until the first touch there is no audio context (browsers allow one only after a
    // gesture): clips wait as samples, a looping voice (the music) waits to start, and
    // one-shots are dropped, as nobody has touched anything to hear them.
    play: function (voice, file, volume, pitch, loop) {
      // A loop waits for the first touch, or for its clip while it is fetched; a one-shot asked
      // for before its clip came plays if it comes soon enough.
      if (!audio || !clips[file]) {
        if (loop) waitingLoops[voice] = { file: file, volume: volume, pitch: pitch };
        else if (audio && siteSounds[file]) {
          fetchRecordedSounds([file]);
          waitingShots[voice] = { file: file, volume: volume, pitch: pitch, at: performance.now() };
        }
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
      delete waitingShots[voice];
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
    languageShown: function (code) {
      window.shopalongWords.use(code);
      voiceLanguage = code;
      if (soundsWanted) fetchRecordedSounds();
    },
    languages: function () {
      var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ""];
      return Array.prototype.join.call(list, ",");
    },
    // A file of the content bundle as bytes: a text file, or the start of a file whose body
    // the page fetched in another form (the atlas image's header, which the loader checks; its
    // pixels came as WebP).
    contentFile: function (path) {
      if (Object.prototype.hasOwnProperty.call(content.files, path)) return textBytes.encode(content.files[path]);
      if (!Object.prototype.hasOwnProperty.call(content.heads, path)) return null;
      return Uint8Array.from(atob(content.heads[path]), function (c) { return c.charCodeAt(0); });
    },
    contentHas: function (path) {
      return Object.prototype.hasOwnProperty.call(content.files, path) ||
        Object.prototype.hasOwnProperty.call(content.heads, path) ? 1 : 0;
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
  var pendingClips = {}, clips = {}, voices = {}, waitingLoops = {}, waitingShots = {};
  var SHOT_STALE_MS = 1500; // a one-shot whose clip comes later than this is not played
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
  function playWaitingShots(file) {
    Object.keys(waitingShots).forEach(function (voice) {
      var s = waitingShots[voice];
      if (s.file !== file) return;
      delete waitingShots[voice];
      if (performance.now() - s.at < SHOT_STALE_MS) page.play(Number(voice), file, s.volume, s.pitch, 0);
    });
  }

  // Every clip the content's sound index lists is a file of the site (the music and effects
  // compressed, the voice clips as Ogg Vorbis), fetched after the first frame, a compressed one
  // decoded by the browser; the files the index names are promised to the game. The spoken clips
  // are each language's (content.voices): only those of the language the game shows are fetched
  // (once the rest of the atlas is in), and a language the grown-up switches to has its own fetched then; a clip the game asks for
  // that was not fetched (another language's, as its own is missing) is fetched when asked for.
  // A clip that does not come after its tries brings the speaker button, which fetches what is
  // missing again.
  var promisedSounds = {}, recordedSounds = [], voiceSounds = {}, siteSounds = {};
  var voiceLanguage = "", soundsWanted = false, voicesWanted = false, soundsAsked = {};
  // A 16-bit PCM WAV clip as samples: the first channel, as the desktop's mixer would play a
  // mono file.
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
  // Decoded before any audio context may exist: an offline one needs no gesture.
  var OfflineContextType = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  function decodedSamples(bytes) {
    if (!OfflineContextType) return Promise.reject(new Error("no Web Audio"));
    var decoder = new OfflineContextType(1, 1, 44100);
    return new Promise(function (resolve, reject) {
      decoder.decodeAudioData(bytes, resolve, reject);
    }).then(function (b) { return { samples: b.getChannelData(0), rate: b.sampleRate }; });
  }
  function fetchRecordedSounds(asked) {
    soundsWanted = true;
    var failed = 0;
    var voices = voicesWanted ? voiceSounds[voiceLanguage] || [] : [];
    var files = (asked || recordedSounds.concat(voices)).filter(function (file) {
      return !pendingClips[file] && !soundsAsked[file];
    });
    files.forEach(function (file) { soundsAsked[file] = true; });
    Promise.all(files.map(function (file) {
      return downloads.retrying(file, function () {
        return downloads.fetchOk(file).then(function (r) { return r.arrayBuffer(); });
      }).then(function (bytes) {
        return /\.wav$/i.test(file) ? wavSamples(bytes) : decodedSamples(bytes);
      }).then(function (clip) {
        pendingClips[file] = clip;
        ++hook.clipsMade;
        if (audio) { makeBuffer(file); startWaitingLoops(); playWaitingShots(file); }
      }).catch(function (e) {
        ++failed;
        delete soundsAsked[file];
        console.warn("shopalong: the sound " + file + " did not load (" + (e && e.message || e) + ")");
      });
    })).then(function () {
      if (failed) downloads.showSoundFailure(function () { fetchRecordedSounds(); });
    });
  }
  function promiseSounds(content) {
    try {
      var names = JSON.parse(content.files["sounds/sounds.json"] || "{}");
      Object.keys(names).forEach(function (clip) { promisedSounds["sounds/" + names[clip]] = true; });
    } catch (e) { /* a broken index is the game's to report */ }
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
    if (Module._shopalong_visible) Module._shopalong_visible(document.hidden ? 0 : 1);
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

  // ---- start: content, the first screen's pictures, the font and the game; the rest after ----
  // The game boots once the pictures are in too: the boot holds the main thread, and pictures
  // still being read or decoded then would hold the first frame back by that much.
  var textBytes = new TextEncoder();
  function downloadFailed(e) {
    fail(window.shopalongWords.get("notDownloaded") + " (" + e.message + ")");
  }
  function picture(bytes) {
    return createImageBitmap(new Blob([bytes], { type: "image/webp" }));
  }
  var contentReady = downloads.firstFrameFile("content.json").then(function (bytes) {
    return JSON.parse(new TextDecoder().decode(bytes));
  });
  var atlasReady = downloads.firstFrameFile("atlas-first.webp").then(picture);
  var fontReady = downloads.firstFrameFile("font.woff2").then(function (bytes) {
    return new FontFace("shopalong", bytes).load();
  }).then(function (face) { document.fonts.add(face); });
  var picturesIn = Promise.all([atlasReady, fontReady]).then(function (got) {
    atlas = got[0];
    pictures.use(atlas);
    performance.mark("shopalong-pictures-ready");
  });

  // The rest of the atlas laid over the first screen's part (both have the atlas's size).
  function layInRest(rest) {
    var whole = document.createElement("canvas");
    whole.width = atlas.width;
    whole.height = atlas.height;
    var g = whole.getContext("2d");
    g.drawImage(atlas, 0, 0);
    g.drawImage(rest, 0, 0);
    atlas = whole;
    pictures.use(atlas);
    repaintAll();
  }
  function registerOfflineCopy() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("shopalong: no offline copy: " + e.message);
    });
  }
  // What the first frame did not need, fetched ahead of need: the rest of the atlas (the next
  // screens' pictures) beside the music and the effects (a touch is answered with a sound), the
  // voice clips once the pictures are in (on the slow network they would share the line with
  // them, and the selection would show without its stores for seconds), and only then the
  // offline copy, which would otherwise compete with the first frame for the network.
  function afterFirstFrame() {
    fetchRecordedSounds();
    downloads.retrying("atlas-rest.webp", function () {
      return downloads.fetchOk("atlas-rest.webp").then(function (r) { return r.arrayBuffer(); });
    }).then(picture).then(layInRest).then(function () {
      voicesWanted = true;
      fetchRecordedSounds();
      registerOfflineCopy();
    }, downloadFailed);
  }

  window.Module = {
    page: page,
    noInitialRun: false,
    print: function (t) { console.info(t); },
    printErr: function (t) { console.warn(t); },
    instantiateWasm: function (imports, receive) {
      downloads.wasmInstance("shopalong.wasm", imports).then(function (got) {
        receive(got.instance, got.module);
      }, downloadFailed);
      return {};
    },
    preRun: [function () {
      Module.addRunDependency("shopalong-content");
      Promise.all([contentReady, picturesIn]).then(function (got) {
        content = got[0];
        delivered = content.delivered;
        promiseSounds(content);
        recordedSounds = content.recorded || [];
        voiceSounds = content.voices || {};
        recordedSounds.forEach(function (file) { siteSounds[file] = true; });
        Object.keys(voiceSounds).forEach(function (code) {
          voiceSounds[code].forEach(function (file) { siteSounds[file] = true; });
        });
        content.heads = content.heads || {};
        performance.mark("shopalong-content-ready");
        Module.removeRunDependency("shopalong-content");
      }).catch(downloadFailed);
    }],
    onRuntimeInitialized: function () {
      performance.mark("shopalong-runtime-ready"); // compiled and instantiated; main runs next
      hook.ready = true;
    },
    onAbort: function (what) { fail(window.shopalongWords.get("stopped") + " " + what); }
  };
  fit();
  downloads.loadScript("shopalong.js").catch(downloadFailed);
})();
