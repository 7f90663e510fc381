// The web version's start, laid out: for first visits in Debian's chromium with the CPU
// throttled four times (as web_bench.mjs measures them), on a fast network and on the slow one
// (1.6 Mbps each way, 150 ms latency), each download's request, first byte and last byte, the
// page's own marks (shopalong-*) and the main thread's longest tasks before the first frame,
// in milliseconds from navigation. Medians over the runs; the sites named are started in turn
// (A, B, A, B, ...), so two versions meet the same load.
//
//   node bench/web_start_path.mjs SITE_DIR [SITE_DIR...] [--runs N] [--only fast|slow] [--tasks] [--trace FILE]
import { writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { startServer } from "../platform/web/serve.mjs";
import { chromiumPath, launchArgs, phonePage, quantile, waitFrames } from "../platform/web/test/phone.mjs";

const require = createRequire(new URL("../platform/web/test/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const args = process.argv.slice(2);
const sites = [];
let runs = 3, only = null, withTasks = false, traceFile = null;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--runs") runs = Number(args[++i]);
  else if (args[i] === "--only") only = args[++i];
  else if (args[i] === "--tasks") withTasks = true;
  else if (args[i] === "--trace") withTasks = !!(traceFile = args[++i]);
  else sites.push(args[i]);
}
if (!sites.length || !(runs > 0)) {
  console.error("usage: node bench/web_start_path.mjs SITE_DIR [SITE_DIR...] [--runs N] [--only fast|slow] [--tasks] [--trace FILE]");
  process.exit(2);
}
const NETWORKS = [
  ["fast", null],
  ["slow", { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 }],
].filter(([name]) => !only || name === only);
// The trace events worth naming on the main thread (a task's own name says little).
const TASK_EVENTS = new Set(["EvaluateScript", "v8.compile", "v8.compileModule", "FunctionCall",
  "ParseHTML", "Layout", "Paint", "UpdateLayoutTree", "Decode Image", "ImageDecodeTask",
  "wasm.CompileLazy", "v8.wasm.streamFromResponseCallback", "v8.wasm.compiledModule",
  "v8.wasm.compileConsumeCachedModule", "FireAnimationFrame", "TimerFire", "EventDispatch",
  "RunMicrotasks", "v8.run", "GCEvent", "MajorGC", "MinorGC", "V8.GC_MARK_COMPACTOR"]);

const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
const servers = await Promise.all(sites.map((s) => startServer(s, 0)));

async function visit(url, network) {
  const phone = await phonePage(browser, { width: 844, height: 390 }, { scale: 3, where: () => "start path" });
  await phone.cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  if (network) {
    await phone.cdp.send("Network.enable");
    await phone.cdp.send("Network.emulateNetworkConditions", network);
  }
  const events = [];
  if (withTasks) {
    phone.cdp.on("Tracing.dataCollected", (d) => events.push(...d.value));
    await phone.cdp.send("Tracing.start", {
      traceConfig: { includedCategories: ["devtools.timeline", "v8", "v8.wasm", "blink.user_timing", "disabled-by-default-devtools.timeline"] },
    });
  }
  await phone.page.goto(url);
  await waitFrames(phone, 0, "the first frame", 60000);
  const got = await phone.page.evaluate(() => {
    const nav = performance.getEntriesByType("navigation")[0];
    const loads = [nav].concat(performance.getEntriesByType("resource")).map((e) => ({
      path: new URL(e.name).pathname, start: e.startTime, first: e.responseStart, end: e.responseEnd,
      kb: e.encodedBodySize / 1024,
    }));
    const marks = performance.getEntriesByType("mark").map((m) => ({ name: m.name, at: m.startTime }));
    return { loads, marks };
  });
  let tasks = [];
  if (withTasks) {
    const done = new Promise((ok) => phone.cdp.once("Tracing.tracingComplete", ok));
    await phone.cdp.send("Tracing.end");
    await done;
    if (traceFile) writeFileSync(traceFile, JSON.stringify({ traceEvents: events }));
    const frame = got.marks.find((m) => m.name === "shopalong-first-frame").at;
    // trace times are placed by the first-frame mark's own event, on the page's main thread
    const mark = events.find((e) => e.name === "shopalong-first-frame");
    if (!mark) throw new Error("the trace holds no shopalong-first-frame mark");
    const shift = mark.ts / 1000 - frame;
    const main = (e) => e.pid === mark.pid && e.tid === mark.tid;
    tasks = events.filter((e) => e.ph === "X" && main(e) && (TASK_EVENTS.has(e.name) || e.name === "RunTask" ||
                                                              e.name === "ThreadControllerImpl::RunTask"))
      .map((e) => ({ name: e.name + (e.args && e.args.data && e.args.data.url ? " " + new URL(e.args.data.url, "http://x").pathname : ""),
                     at: e.ts / 1000 - shift, ms: e.dur / 1000 }))
      .filter((t) => t.at < frame && t.at > -50);
  }
  await phone.context.close();
  return { ...got, tasks };
}

function medianOf(list) {
  return quantile(list, 0.5);
}
function show(site, name, visits) {
  console.log(`== ${site}, ${name} network, CPU x4, median of ${visits.length} (each: navigation = 0 ms)`);
  const paths = [];
  for (const v of visits) for (const l of v.loads) if (!paths.includes(l.path)) paths.push(l.path);
  const frameAt = medianOf(visits.map((v) => v.marks.find((m) => m.name === "shopalong-first-frame").at));
  console.log("  download                  request  first byte  last byte      KB   (before the first frame)");
  for (const p of paths) {
    const of = visits.map((v) => v.loads.find((l) => l.path === p)).filter(Boolean);
    const start = medianOf(of.map((l) => l.start));
    if (start > frameAt) continue;
    console.log(`  ${p.padEnd(24)} ${start.toFixed(0).padStart(8)} ${medianOf(of.map((l) => l.first)).toFixed(0).padStart(11)} ` +
      `${medianOf(of.map((l) => l.end)).toFixed(0).padStart(10)} ${medianOf(of.map((l) => l.kb)).toFixed(1).padStart(7)}`);
  }
  const names = [];
  for (const v of visits) for (const m of v.marks) if (!names.includes(m.name)) names.push(m.name);
  for (const n of names) {
    const at = visits.map((v) => (v.marks.find((m) => m.name === n) || {}).at).filter((x) => x !== undefined);
    console.log(`  mark ${n.padEnd(34)} ${medianOf(at).toFixed(0).padStart(6)}   (${at.map((x) => x.toFixed(0)).join(", ")})`);
  }
  if (withTasks) {
    const last = visits[visits.length - 1];
    console.log("  the last run's traced work over 8 ms before the first frame:");
    for (const t of last.tasks.filter((t) => t.ms > 8).sort((a, b) => a.at - b.at))
      console.log(`    ${t.at.toFixed(0).padStart(6)} ms  ${t.ms.toFixed(1).padStart(7)} ms  ${t.name}`);
    const sums = new Map();
    for (const t of last.tasks) {
      const kind = t.name.split(" ")[0];
      const s = sums.get(kind) || { ms: 0, n: 0 };
      s.ms += t.ms;
      ++s.n;
      sums.set(kind, s);
    }
    console.log("  the same run's traced work, summed by kind (nested kinds overlap):");
    for (const [kind, s] of [...sums.entries()].sort((a, b) => b[1].ms - a[1].ms))
      console.log(`    ${kind.padEnd(36)} ${s.ms.toFixed(0).padStart(6)} ms in ${s.n}`);
  }
}

try {
  for (const [name, network] of NETWORKS) {
    const visits = sites.map(() => []);
    for (let i = 0; i < runs; ++i)
      for (let s = 0; s < sites.length; ++s)
        visits[s].push(await visit(`http://127.0.0.1:${servers[s].address().port}/`, network));
    sites.forEach((site, s) => show(site, name, visits[s]));
  }
} finally {
  await browser.close();
  for (const s of servers) s.close();
}
