// Where a web frame's time goes while shopping, in Debian's chromium with the CPU throttled
// four times: a DevTools trace and a sampling profile of store 1 played with touches, read
// back as the main thread's time per frame by kind (the game's animation frame, split into the
// wasm step and the page's drawing calls; the browser's paint, canvas flush and commit), the
// compositor's and the GPU process's busy time, and the share of the canvas each frame repaints.
//
//   node bench/web_profile.mjs SITE_DIR [844x390@3|1024x768@2] [--trace FILE]
import { createRequire } from "node:module";
import { writeFileSync } from "node:fs";
import { startServer } from "../platform/web/serve.mjs";
import {
  chromiumPath, launchArgs, sleep, phonePage, waitFrames, waitScreen, tap, shopStoreOne, quantile,
} from "../platform/web/test/phone.mjs";

const require = createRequire(new URL("../platform/web/test/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const args = process.argv.slice(2);
const site = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--trace" && !/^\d+x\d+@\d$/.test(a));
if (!site) {
  console.error("usage: node bench/web_profile.mjs SITE_DIR [844x390@3|1024x768@2] [--trace FILE]");
  process.exit(2);
}
const sizeName = args.find((a) => /^\d+x\d+@\d$/.test(a)) || "844x390@3";
const [, w, h, scale] = sizeName.match(/^(\d+)x(\d+)@(\d)$/).map(Number);
const traceFile = args.includes("--trace") ? args[args.indexOf("--trace") + 1] : null;

const server = await startServer(site, 0, () => {});
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });

const CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline", "blink", "cc", "gpu", "viz",
                    "toplevel", "disabled-by-default-devtools.timeline.frame", "benchmark", "skia", "disabled-by-default-skia"].join(",");

async function traced(phone, during) {
  const events = [];
  phone.cdp.on("Tracing.dataCollected", (d) => events.push(...d.value));
  const done = new Promise((r) => phone.cdp.once("Tracing.tracingComplete", r));
  await phone.cdp.send("Profiler.enable");
  await phone.cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  await phone.cdp.send("Tracing.start", { categories: CATEGORIES, transferMode: "ReportEvents" });
  await phone.cdp.send("Profiler.start");
  const got = await during();
  const { profile } = await phone.cdp.send("Profiler.stop");
  await phone.cdp.send("Tracing.end");
  await done;
  return { events, profile, got };
}

// Self time of the sampled profile by where it was spent.
function profileShares(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = new Map();
  for (let i = 0; i < profile.samples.length; ++i)
    dt.set(profile.samples[i], (dt.get(profile.samples[i]) || 0) + (profile.timeDeltas[i] || 0) / 1000);
  const kinds = new Map();
  const functions = new Map();
  for (const [id, ms] of dt) {
    const f = byId.get(id).callFrame;
    const file = f.url.split("/").pop();
    let kind = f.url.endsWith(".wasm") || /^\$|wasm-function/.test(f.functionName) ? "wasm" :
      file === "page.js" ? "page.js" : file === "shopalong.js" ? "glue (shopalong.js)" :
      f.functionName === "(idle)" ? "idle" : f.functionName === "(program)" ? "browser (program)" :
      f.functionName === "(garbage collector)" ? "gc" : file || f.functionName;
    kinds.set(kind, (kinds.get(kind) || 0) + ms);
    const name = `${f.functionName || "(anonymous)"} ${file}`;
    functions.set(name, (functions.get(name) || 0) + ms);
  }
  return { kinds, functions };
}

function threadNames(events) {
  const names = new Map();
  for (const e of events)
    if (e.ph === "M" && e.name === "thread_name") names.set(`${e.pid}:${e.tid}`, e.args.name);
  return names;
}

// Complete events' durations summed by name on each named thread (top level only per thread).
function busyByThread(events, names) {
  const out = new Map();
  for (const e of events) {
    if (e.ph !== "X" || !e.dur) continue;
    const t = names.get(`${e.pid}:${e.tid}`) || `${e.pid}:${e.tid}`;
    if (!out.has(t)) out.set(t, new Map());
    const m = out.get(t);
    m.set(e.name, (m.get(e.name) || 0) + e.dur / 1000);
  }
  return out;
}

const phone = await phonePage(browser, { width: w, height: h }, { scale, where: () => "profile" });
await phone.cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
await phone.page.goto(url);
await waitFrames(phone, 2, "the first frame", 60000);
await sleep(1500);
await tap(phone, "playButton");
await waitScreen(phone, "SELECTION");
await tap(phone, "handbagStorebtn");
const { events, profile, got } = await traced(phone, async () => {
  const t0 = Date.now();
  const r = await shopStoreOne(phone);
  return { ...r, seconds: (Date.now() - t0) / 1000 };
});
if (traceFile) writeFileSync(traceFile, JSON.stringify({ traceEvents: events }));
await phone.context.close();
await browser.close();
server.close();

const frames = got.shopping.gaps.length + got.checkout.gaps.length;
console.log(`== profile ${sizeName}, CPU x4, store 1 (${got.seconds.toFixed(0)} s, about ${frames} frames shopping and scanning)`);
for (const [scene, f] of [["shopping", got.shopping], ["checkout", got.checkout]])
  console.log(`  ${scene}: interval median ${quantile(f.gaps, 0.5).toFixed(1)} p95 ${quantile(f.gaps, 0.95).toFixed(1)}; ` +
    `work median ${quantile(f.work, 0.5).toFixed(2)} p95 ${quantile(f.work, 0.95).toFixed(2)}; repainted median ` +
    `${(100 * quantile(f.repainted, 0.5)).toFixed(0)} % p95 ${(100 * quantile(f.repainted, 0.95)).toFixed(0)} %, ` +
    `frames repainting over 20 %: ${f.repainted.filter((s) => s > 0.2).length} of ${f.repainted.length}`);

const { kinds, functions } = profileShares(profile);
const sampled = [...kinds.values()].reduce((a, b) => a + b, 0);
console.log(`  sampled main-thread time by kind (ms per second of play):`);
for (const [k, ms] of [...kinds].sort((a, b) => b[1] - a[1]).slice(0, 10))
  console.log(`    ${k.padEnd(24)} ${(ms / got.seconds).toFixed(1).padStart(7)}  (${(100 * ms / sampled).toFixed(1)} %)`);
console.log(`  the busiest functions (self ms per second of play):`);
for (const [k, ms] of [...functions].filter(([k]) => !/^\((idle|program)\)/.test(k)).sort((a, b) => b[1] - a[1]).slice(0, 25))
  console.log(`    ${(ms / got.seconds).toFixed(2).padStart(7)}  ${k}`);

const names = threadNames(events);
const busy = busyByThread(events, names);
for (const [thread, m] of busy) {
  if (!/CrRendererMain|Compositor|VizCompositor|CrGpuMain|Raster|ThreadPool/.test(thread)) continue;
  const top = [...m].sort((a, b) => b[1] - a[1]).slice(0, 8);
  if (!top.length || top[0][1] / got.seconds < 1) continue;
  console.log(`  ${thread}: ${top.map(([n, ms]) => `${n} ${(ms / got.seconds).toFixed(1)}`).join(", ")} (ms per second, nested events counted in each)`);
}

// The main thread's commit: the canvas's recorded drawing is played onto its pixels there.
const main = [...names].filter(([, n]) => n === "CrRendererMain").map(([k]) => k);
for (const name of ["LayerTreeHost::DoUpdateLayers", "Canvas2DResourceProvider::ProduceCanvasResource", "FireAnimationFrame"]) {
  const on = events.filter((e) => e.name === name && e.dur && main.includes(`${e.pid}:${e.tid}`));
  const d = on.map((e) => e.dur / 1000), cpu = on.filter((e) => e.tdur !== undefined).map((e) => e.tdur / 1000);
  console.log(`  ${name}: ${d.length} times, wall median ${quantile(d, 0.5).toFixed(2)} p90 ${quantile(d, 0.9).toFixed(2)} ` +
    `p99 ${quantile(d, 0.99).toFixed(2)} ms; the thread's own time median ${quantile(cpu, 0.5).toFixed(2)} ` +
    `p90 ${quantile(cpu, 0.9).toFixed(2)} ms, ${(cpu.reduce((a, b) => a + b, 0) / got.seconds).toFixed(1)} ms per second`);
}
