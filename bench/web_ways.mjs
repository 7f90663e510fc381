// The ways to draw the web version's frames, measured in Debian's chromium with the CPU
// throttled four times, on a page of their own that draws what a store screen draws: a
// full-screen background and 150 pictures from a 1400x1188 atlas, a few of them moving.
//   2d full    a 2D canvas repainted whole every frame
//   2d damage  a 2D canvas where only the moving pictures' rectangles are repainted
//   2d idle    a 2D canvas that is not touched when nothing moves
//   webgl      a WebGL2 canvas redrawn whole every frame (one textured-quad draw call)
// each at 3, 2 and 1 device pixels per point on an 844x390 page; prints the animation-frame
// interval (median, p95) and the work per frame (p95).
//
//   node bench/web_ways.mjs [--quick]
import { createRequire } from "node:module";
import { chromiumPath, launchArgs, quantile, sleep } from "../platform/web/test/phone.mjs";

const require = createRequire(new URL("../platform/web/test/package.json", import.meta.url));
const { chromium } = require("playwright-core");
const quick = process.argv.includes("--quick");

// The page: `run(way, seconds)` draws for that long and returns the frame figures.
function pageScript() {
  const W = innerWidth, H = innerHeight, dpr = devicePixelRatio;
  const atlas = document.createElement("canvas");
  atlas.width = 1400; atlas.height = 1188;
  const a = atlas.getContext("2d");
  for (let i = 0; i < 90; ++i) {
    a.fillStyle = `hsl(${i * 37 % 360},70%,60%)`;
    a.beginPath();
    a.arc((i % 10) * 140 + 68, Math.floor(i / 10) * 132 + 64, 60, 0, 7);
    a.fill();
  }
  const pictures = [];
  for (let i = 0; i < 150; ++i)
    pictures.push({ x: (i * 97) % 1280, y: (i * 53) % 720, s: 40 + (i % 5) * 20, p: i % 90, moves: i < 6 });

  function at(t, q) {
    return q.moves ? { x: q.x + 60 * Math.sin(t / 300 + q.p), y: q.y } : q;
  }
  function make2d() {
    const c = document.createElement("canvas");
    c.width = Math.round(W * dpr); c.height = Math.round(H * dpr);
    c.style.cssText = `position:absolute;left:0;top:0;width:${W}px;height:${H}px`;
    document.body.appendChild(c);
    const g = c.getContext("2d", { alpha: false });
    const k = Math.min(c.width / 1280, c.height / 720);
    function paint(t, clip) {
      g.save();
      if (clip) { g.beginPath(); for (const r of clip) g.rect(r[0], r[1], r[2], r[3]); g.clip(); }
      g.fillStyle = "#faf6ee";
      g.fillRect(0, 0, c.width, c.height);
      for (const q of pictures) {
        const p = at(t, q);
        g.drawImage(atlas, (q.p % 10) * 140, Math.floor(q.p / 10) * 132, 136, 128, p.x * k, p.y * k, q.s * k, q.s * k);
      }
      g.restore();
    }
    let last = 0;
    return {
      full: (t) => paint(t, null),
      damage: (t) => {
        const boxes = [];
        for (const q of pictures) if (q.moves) for (const p of [at(last, q), at(t, q)])
          boxes.push([Math.floor(p.x * k) - 2, Math.floor(p.y * k) - 2, Math.ceil(q.s * k) + 4, Math.ceil(q.s * k) + 4]);
        paint(t, boxes);
        last = t;
      },
      idle: () => {},
      first: (t) => { paint(t, null); last = t; },
    };
  }
  function makeGl() {
    const c = document.createElement("canvas");
    c.width = Math.round(W * dpr); c.height = Math.round(H * dpr);
    c.style.cssText = `position:absolute;left:0;top:0;width:${W}px;height:${H}px`;
    document.body.appendChild(c);
    const gl = c.getContext("webgl2", { alpha: false, antialias: false });
    const vs = `#version 300 es
      in vec2 p; in vec2 uv; out vec2 v; uniform vec2 size;
      void main() { v = uv; gl_Position = vec4(p / size * vec2(2, -2) + vec2(-1, 1), 0, 1); }`;
    const fs = `#version 300 es
      precision mediump float; in vec2 v; uniform sampler2D t; out vec4 o;
      void main() { o = texture(t, v); }`;
    const prog = gl.createProgram();
    for (const [type, src] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
      const s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); gl.attachShader(prog, s);
    }
    gl.linkProgram(prog); gl.useProgram(prog);
    const tex = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, tex);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, atlas);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.enable(gl.BLEND); gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    const buf = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buf);
    const loc = [gl.getAttribLocation(prog, "p"), gl.getAttribLocation(prog, "uv")];
    gl.enableVertexAttribArray(loc[0]); gl.vertexAttribPointer(loc[0], 2, gl.FLOAT, false, 16, 0);
    gl.enableVertexAttribArray(loc[1]); gl.vertexAttribPointer(loc[1], 2, gl.FLOAT, false, 16, 8);
    gl.uniform2f(gl.getUniformLocation(prog, "size"), 1280, 720);
    gl.viewport(0, 0, c.width, c.height);
    const data = new Float32Array(pictures.length * 6 * 4);
    return {
      full: (t) => {
        let n = 0;
        for (const q of pictures) {
          const p = at(t, q), u = (q.p % 10) * 140 / 1400, v = Math.floor(q.p / 10) * 132 / 1188;
          const du = 136 / 1400, dv = 128 / 1188;
          for (const [cx, cy] of [[0, 0], [1, 0], [0, 1], [1, 0], [1, 1], [0, 1]]) {
            data[n++] = p.x + cx * q.s; data[n++] = p.y + cy * q.s; data[n++] = u + cx * du; data[n++] = v + cy * dv;
          }
        }
        gl.clearColor(0.98, 0.96, 0.93, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        gl.bufferData(gl.ARRAY_BUFFER, data, gl.DYNAMIC_DRAW);
        gl.drawArrays(gl.TRIANGLES, 0, pictures.length * 6);
      },
    };
  }
  window.run = (way, seconds) => new Promise((done) => {
    const painter = way === "webgl" ? makeGl() : make2d();
    const draw = way === "webgl" ? painter.full : painter[way.split(" ")[1]];
    if (painter.first) painter.first(performance.now());
    const gaps = [], work = [];
    let prev = -1;
    const end = performance.now() + seconds * 1000;
    function frame(t) {
      const start = performance.now();
      if (prev >= 0) gaps.push(start - prev);
      prev = start;
      draw(start);
      work.push(performance.now() - start);
      if (start < end) requestAnimationFrame(frame); else done({ gaps, work });
    }
    requestAnimationFrame(frame);
  });
}

const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
console.log(`== ways to draw a frame (chromium ${browser.version()}, CPU x4, 844x390, 150 pictures, 6 moving)`);
try {
  for (const way of ["2d full", "2d damage", "2d idle", "webgl"]) {
    for (const scale of [3, 2, 1]) {
      const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: scale });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
      await page.setContent("<body style='margin:0'></body>");
      await page.evaluate(pageScript);
      await sleep(300);
      const { gaps, work } = await page.evaluate(([w, s]) => window.run(w, s), [way, quick ? 2 : 5]);
      console.log(`  ${way.padEnd(10)} at ${scale}x: interval median ${quantile(gaps, 0.5).toFixed(1)} ` +
        `p95 ${quantile(gaps, 0.95).toFixed(1)} ms, work p95 ${quantile(work, 0.95).toFixed(2)} ms (${gaps.length} frames)`);
      await context.close();
    }
  }
} finally {
  await browser.close();
}
