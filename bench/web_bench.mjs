// The web version's figures in Debian's chromium, the CPU throttled four times as on an old
// tablet (DevTools' Emulation.setCPUThrottlingRate):
//   start   navigation to the first drawn frame on a fast network (none emulated) and on a slow
//           one (1.6 Mbps, 150 ms latency), a fresh browser profile each run; the bytes on the
//           wire before the first frame and after it
//   frames  animation-frame intervals and frame work on the main menu, while shopping and at
//           the checkout of store 1, at 844x390 (3 device pixels per point) and 1024x768 (2)
// Prints a line per figure and one "web NAME=VALUE" line per figure for run_bench.py.
//
//   node bench/web_bench.mjs SITE_DIR [--quick] [--only start|frames]
import { createRequire } from "node:module";
import { startServer } from "../platform/web/serve.mjs";
import {
  chromiumPath, launchArgs, sleep, phonePage, waitFrames, waitScreen, tap, shopStoreOne,
  takeFrameFigures, quantile,
} from "../platform/web/test/phone.mjs";

const require = createRequire(new URL("../platform/web/test/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const args = process.argv.slice(2);
const site = args.find((a) => !a.startsWith("--"));
if (!site) {
  console.error("usage: node bench/web_bench.mjs SITE_DIR [--quick] [--only start|frames]");
  process.exit(2);
}
const quick = args.includes("--quick");
const only = args.includes("--only") ? args[args.indexOf("--only") + 1] : null;
const CPU_SLOWDOWN = 4;
const SLOW_NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
const SIZES = [
  { name: "844x390@3", viewport: { width: 844, height: 390 }, scale: 3 },
  { name: "1024x768@2", viewport: { width: 1024, height: 768 }, scale: 2 },
];

let sends = []; // { at, path, bytes } of every body the server sent
const server = await startServer(site, 0, (path, bytes) => sends.push({ at: Date.now(), path, bytes }));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
const figures = [];

function figure(name, value, text) {
  figures.push([name, value]);
  console.log(`  ${text}`);
}
function median(list) {
  return quantile(list, 0.5);
}

async function throttled(size, network) {
  const phone = await phonePage(browser, size.viewport, { scale: size.scale, where: () => "web bench" });
  await phone.cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU_SLOWDOWN });
  if (network) {
    await phone.cdp.send("Network.enable");
    await phone.cdp.send("Network.emulateNetworkConditions", network);
  }
  return phone;
}

// One first visit: milliseconds from navigation to the first frame, and the bytes on the wire
// before and after it: the page's own downloads that ended before the frame (resource timing,
// bodies as sent), and everything else the server sent in the next seconds (ahead of need).
async function firstVisit(network) {
  const phone = await throttled(SIZES[0], network);
  sends = [];
  await phone.page.goto(url);
  await waitFrames(phone, 0, "the first frame", 60000);
  const { ms, early } = await phone.page.evaluate(() => {
    const m = performance.getEntriesByName("shopalong-first-frame")[0].startTime;
    const loads = performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"));
    return {
      ms: m,
      early: loads.filter((e) => e.responseEnd <= m).map((e) => ({ path: new URL(e.name).pathname, bytes: e.encodedBodySize })),
    };
  });
  await sleep(network ? 12000 : 4000);
  const unmatched = early.map((e) => e.path); // each early download matches one send
  const after = sends.filter((s) => {
    const i = unmatched.indexOf(s.path);
    if (i >= 0) unmatched[i] = null;
    return i < 0;
  });
  await phone.context.close();
  return { ms, before: early, after };
}

function bytes(list) {
  return list.reduce((n, s) => n + s.bytes, 0);
}
function listing(list) {
  const by = new Map();
  for (const s of list) by.set(s.path, (by.get(s.path) || 0) + s.bytes);
  return [...by.entries()].sort((a, b) => b[1] - a[1]).map(([p, b]) => `${p} ${(b / 1024).toFixed(1)}`).join(", ");
}

async function startFigures() {
  const runs = quick ? 2 : 5;
  for (const [name, network] of [["fast", null], ["slow", SLOW_NETWORK]]) {
    const visits = [];
    for (let i = 0; i < runs; ++i) visits.push(await firstVisit(network));
    const ms = median(visits.map((v) => v.ms));
    const last = visits[visits.length - 1];
    figure(`start_${name}_ms`, ms,
      `first frame, ${name} network, CPU x${CPU_SLOWDOWN}: median ${ms.toFixed(0)} ms of ${runs} ` +
      `(${visits.map((v) => v.ms.toFixed(0)).join(", ")})`);
    if (name === "slow") {
      figure("first_frame_kb", bytes(last.before) / 1024,
        `  on the wire before the first frame: ${(bytes(last.before) / 1024).toFixed(1)} KB (${listing(last.before)})`);
      figure("after_first_frame_kb", bytes(last.after) / 1024,
        `  after it: ${(bytes(last.after) / 1024).toFixed(1)} KB (${listing(last.after)})`);
    }
  }
}

function frameLine(size, scene, got) {
  const key = `${size.name}_${scene}`;
  figures.push([`${key}_interval_median`, quantile(got.gaps, 0.5)], [`${key}_interval_p95`, quantile(got.gaps, 0.95)],
               [`${key}_work_median`, quantile(got.work, 0.5)], [`${key}_work_p95`, quantile(got.work, 0.95)]);
  console.log(`  ${size.name.padEnd(11)} ${scene.padEnd(9)} interval median ${quantile(got.gaps, 0.5).toFixed(1)} ` +
    `p95 ${quantile(got.gaps, 0.95).toFixed(1)} ms   work median ${quantile(got.work, 0.5).toFixed(2)} ` +
    `p95 ${quantile(got.work, 0.95).toFixed(2)} ms   (${got.gaps.length} frames` +
    (got.repainted.length ? `, ${got.repainted.length} drawn, repainting a median ` +
      `${(100 * quantile(got.repainted, 0.5)).toFixed(0)} % of the canvas, p95 ${(100 * quantile(got.repainted, 0.95)).toFixed(0)} %)` : ")"));
}

async function frameFigures() {
  for (const size of SIZES) {
    const phone = await throttled(size, null);
    await phone.page.goto(url);
    await waitFrames(phone, 2, "the first frame", 60000);
    await sleep(1500);
    await takeFrameFigures(phone);
    await sleep(quick ? 2000 : 4000);
    frameLine(size, "menu", await takeFrameFigures(phone));
    await tap(phone, "playButton");
    await waitScreen(phone, "SELECTION");
    await tap(phone, "handbagStorebtn");
    const { shopping, checkout } = await shopStoreOne(phone);
    frameLine(size, "shopping", shopping);
    frameLine(size, "checkout", checkout);
    await phone.context.close();
  }
}

try {
  console.log(`== web (chromium ${browser.version()}, CPU throttled x${CPU_SLOWDOWN}, ${site})`);
  if (!only || only === "start") await startFigures();
  if (!only || only === "frames") await frameFigures();
  for (const [name, value] of figures) console.log(`web ${name}=${value.toFixed(2)}`);
} finally {
  await browser.close();
  server.close();
}
