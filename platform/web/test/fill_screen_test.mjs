// The web version fills pages of any shape: on a 19.5:9 phone page, a 4:3 tablet and a 21:9
// monitor the canvas shows the game up to every edge (no letterbox bars, checked on the page's
// own pixels) and every control of the main menu, the store selection and a store's aisle lies
// inside the screen; on a phone whose page reports safe-area insets (a notch, a home bar) the
// controls keep clear of them. With the system's reduced-motion setting the play button's pulse
// holds still (a soft fade instead). Any console error or page error fails the run.
//
//   node fill_screen_test.mjs SITE_DIR [SCREENS_DIR]
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";
import { startServer } from "../serve.mjs";

const [site, screens] = process.argv.slice(2);
if (!site) {
  console.error("usage: node fill_screen_test.mjs SITE_DIR [SCREENS_DIR]");
  process.exit(2);
}
const PAGES = [
  { label: "phone", viewport: { width: 844, height: 390 }, scale: 3, mobile: true },
  { label: "phone-notch", viewport: { width: 844, height: 390 }, scale: 3, mobile: true,
    safeArea: { top: 0, right: 47, bottom: 21, left: 47 } },
  { label: "tablet", viewport: { width: 1024, height: 768 }, scale: 2, mobile: true },
  { label: "monitor", viewport: { width: 2560, height: 1080 }, scale: 1, mobile: false },
];
const BARS = [0x18, 0x16, 0x1c];

const chromiumPath = () => process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const server = await startServer(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath: chromiumPath(), args });
const problems = [];
let step = "start";
const check = (ok, what) => { if (!ok) throw new Error(`${step}: ${what}`); };

// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced).
function decodePng(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), type = png[25];
  check(png[24] === 8 && (type === 2 || type === 6) && png[28] === 0, "an unexpected PNG layout");
  const channels = type === 6 ? 4 : 3;
  const idat = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at), kind = png.toString("latin1", at + 4, at + 8);
    if (kind === "IDAT") idat.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  return { width, height, at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}

// Bars are whole rows or columns of the bars' colour at an edge.
function barsAtEdges(image) {
  const isBar = (x, y) => image.at(x, y).every((v, i) => Math.abs(v - BARS[i]) <= 2);
  const line = (n, point) => { for (let i = 0; i < n; i += 7) if (!isBar(...point(i))) return false; return true; };
  const edges = {
    left: line(image.height, (i) => [0, i]), right: line(image.height, (i) => [image.width - 1, i]),
    top: line(image.width, (i) => [i, 0]), bottom: line(image.width, (i) => [i, image.height - 1]),
  };
  return Object.keys(edges).filter((k) => edges[k]);
}

// How much the play button's drawn width changes over a second and a half of its pulse.
async function pulseRange(page) {
  const widths = [];
  for (let i = 0; i < 16; ++i) {
    const play = (await page.evaluate(() => window.shopalong.controls())).find((c) => c.name === "playButton");
    check(play, "no play button on the menu");
    widths.push(play.w);
    await sleep(100);
  }
  return Math.max(...widths) - Math.min(...widths);
}

async function gentleMotion(page) {
  step = "reduced motion";
  const moving = await pulseRange(page);
  check(moving > 5, `the play button does not pulse (its width moves ${moving.toFixed(1)} px)`);
  await page.emulateMedia({ reducedMotion: "reduce" });
  await sleep(200);
  const still = await pulseRange(page);
  check(still < 0.5, `with reduced motion the play button still pulses (${still.toFixed(1)} px)`);
  await page.emulateMedia({ reducedMotion: "no-preference" });
  console.log(`fill screen test: reduced motion: the pulse moves ${moving.toFixed(1)} px, with the setting ${still.toFixed(1)} px`);
}

async function visit(screenCase) {
  const context = await browser.newContext({ viewport: screenCase.viewport, deviceScaleFactor: screenCase.scale,
                                             hasTouch: screenCase.mobile, isMobile: screenCase.mobile });
  const page = await context.newPage();
  page.on("console", (m) => { if (m.type() === "error") problems.push(`console error (${step}): ${m.text()}`); });
  page.on("pageerror", (e) => problems.push(`page error (${step}): ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.shopalong && window.shopalong.frames > 2, null, { timeout: 20000 });
  if (screenCase.safeArea) {
    // Desktop chromium has no cut-outs: the page's probe of the safe area is given some, as a
    // phone's browser would report them, and the page hears of it as of a turn.
    const a = screenCase.safeArea;
    await page.addStyleTag({ content: `#safe { padding: ${a.top}px ${a.right}px ${a.bottom}px ${a.left}px !important; }` });
    await page.evaluate(() => window.dispatchEvent(new Event("resize")));
  }
  const tapAt = async (name) => {
    const o = await page.evaluate((n) => window.shopalong.find(n), name);
    check(o.found && o.active, `${name} is not on screen`);
    const p = await page.evaluate(([x, y]) => window.shopalong.toPage(x, y), [o.x, o.y]);
    await page.mouse.click(p.x, p.y);
  };
  if (screenCase.label === "phone") await gentleMotion(page);
  const stops = [
    ["menu", async () => {}],
    ["selection", () => tapAt("playButton")],
    ["floor", () => tapAt("handbagStorebtn")],
  ];
  for (const [name, go] of stops) {
    step = `${screenCase.label} ${screenCase.viewport.width}x${screenCase.viewport.height}, ${name}`;
    await go();
    await sleep(700);
    const layout = await page.evaluate(() => window.shopalong.layout());
    const { box } = layout;
    check(Math.abs(box.x) < 1 && Math.abs(box.y) < 1 &&
          Math.abs(layout.contentW * box.scale - layout.canvasW) < 1.5 &&
          Math.abs(layout.contentH * box.scale - layout.canvasH) < 1.5,
          `the content (${layout.contentW.toFixed(0)}x${layout.contentH.toFixed(0)}) does not fill the canvas ` +
          `(${layout.canvasW}x${layout.canvasH}): ${JSON.stringify(box)}`);
    const png = await page.screenshot(screens ? { path: join(screens, `web-fill-${screenCase.label}-${name}.png`) } : {});
    const bars = barsAtEdges(decodePng(png));
    check(bars.length === 0, `letterbox bars at the ${bars.join(", ")} edge`);
    const safe = {
      left: layout.insets.left / box.scale, right: layout.insets.right / box.scale,
      top: layout.insets.top / box.scale, bottom: layout.insets.bottom / box.scale,
    };
    if (screenCase.safeArea)
      check(safe.left > 40 && safe.bottom > 15, `the page's safe area did not reach the game: ${JSON.stringify(safe)}`);
    const controls = await page.evaluate(() => window.shopalong.controls());
    check(controls.length > 0, "no controls found");
    for (const c of controls)
      check(c.x >= safe.left - 0.5 && c.y >= safe.top - 0.5 && c.x + c.w <= layout.contentW - safe.right + 0.5 &&
            c.y + c.h <= layout.contentH - safe.bottom + 0.5,
            `${c.name} (${c.x.toFixed(0)},${c.y.toFixed(0)} ${c.w.toFixed(0)}x${c.h.toFixed(0)}) leaves the ` +
            `safe part of the ${layout.contentW.toFixed(0)}x${layout.contentH.toFixed(0)} screen ${JSON.stringify(safe)}`);
    console.log(`fill screen test: ${step}: content ${layout.contentW.toFixed(0)}x${layout.contentH.toFixed(0)}, ` +
                `${controls.length} controls inside, no bars`);
  }
  await context.close();
}

let failed = false;
try {
  for (const screenCase of PAGES) await visit(screenCase);
} catch (e) {
  failed = true;
  console.error(`fill screen test: FAILED: ${e.message}`);
}
await browser.close();
server.close();
for (const p of problems) console.error(`fill screen test: ${p}`);
if (failed || problems.length) {
  console.log("fill screen test: 0 passed, 1 failed");
  process.exit(1);
}
console.log("fill screen test: 1 passed, 0 failed");
