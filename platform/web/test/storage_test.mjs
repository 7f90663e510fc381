// The saved progress of the web version in Debian's chromium, as a family's browser may treat
// it: two tabs of the game open at once, each saving; storage that is full; storage that cannot
// be read; a stored value holding a NUL. No value a page saved is lost, a save that fails shows
// the grown-up's notice and is not traced as saved, and what cannot be read is never written
// over. The saves are the game's own: the parents' corner (behind the gate) switches the music
// and the sounds.
//
//   node storage_test.mjs SITE_DIR
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { startServer } from "../serve.mjs";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node storage_test.mjs SITE_DIR");
  process.exit(2);
}
const KEY = "shopalong.prefs";
const PROGRESS = '{"casualdressStorebtn": 1, "shoesStorebtn": 1}';

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

const server = await startServer(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath: chromiumPath(), args });
let step = "start";

function check(ok, what) {
  if (!ok) throw new Error(`${step}: ${what}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the game in `context` (its pages share one localStorage), with its console kept.
async function openGame(context) {
  const page = await context.newPage();
  const consoleLines = { error: [], warning: [] };
  page.on("console", (m) => { if (consoleLines[m.type()]) consoleLines[m.type()].push(m.text()); });
  page.on("pageerror", (e) => consoleLines.error.push(`page error: ${e.message}`));
  await page.goto(url);
  await waitFor(page, () => window.shopalong && window.shopalong.frames > 2, null, "the first frame");
  return { page, console: consoleLines };
}

async function waitFor(page, fn, arg, what, timeout = 20000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 50 });
  } catch (e) {
    const tail = await page.evaluate(() => window.shopalong ? window.shopalong.trace.slice(-12) : []).catch(() => []);
    throw new Error(`${step}: waited ${timeout / 1000} s for ${what}; the game's last trace lines:\n  ${tail.join("\n  ")}`);
  }
}
const find = (page, name) => page.evaluate((n) => window.shopalong.find(n), name);
const trace = (page) => page.evaluate(() => window.shopalong.trace.slice());
// Read as a property: a page whose getItem is made to fail is still looked at.
const stored = (page, key = KEY) => page.evaluate((k) => window.localStorage[k] ?? null, key);

async function tap(page, name) {
  const o = await find(page, name);
  check(o.found && o.active, `${name} is not on screen (${JSON.stringify(o)})`);
  const p = await page.evaluate(([x, y]) => window.shopalong.toPage(x, y), [o.x, o.y]);
  await page.mouse.click(p.x, p.y, { delay: 60 });
  await sleep(150);
}

// Through the gate into the parents' corner, answering the question as a grown-up reads it.
async function intoCorner(page) {
  await tap(page, "parentsButton");
  await waitFor(page, () => window.shopalong.find("gateClose").active === true, null, "the gate");
  const words = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  const question = (await find(page, "Question")).text || "";
  const digits = question.split(/[^a-z]+/).map((w) => words.indexOf(w)).filter((d) => d >= 0);
  check(digits.length === 3, `the gate's question reads "${question}"`);
  for (const d of digits) await tap(page, `gateKey${d}`);
  await waitFor(page, () => window.shopalong.find("cornerMusic").active === true, null, "the corner");
}

const decoded = (text) => (text === null ? null : JSON.parse(text));

// Two tabs at once on one progress: each switches something off in its corner, then the first
// switches the music back on. Every value either of them saved is stored, and the progress too.
async function twoTabs() {
  step = "two tabs";
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(([k, v]) => { if (!localStorage.getItem(k)) localStorage.setItem(k, v); }, [KEY, PROGRESS]);
  const a = await openGame(context), b = await openGame(context);
  await intoCorner(a.page);
  await intoCorner(b.page);
  await tap(a.page, "cornerMusic");
  await tap(b.page, "cornerSounds");
  await tap(a.page, "cornerMusic");
  await sleep(300);
  const saved = decoded(await stored(a.page));
  check(saved.casualdressStorebtn === 1 && saved.shoesStorebtn === 1, `the progress was lost: ${JSON.stringify(saved)}`);
  check(saved.soundsOff === 1, `the second tab's switch was lost: ${JSON.stringify(saved)}`);
  check(saved.musicOff === 0, `the first tab's last switch was lost: ${JSON.stringify(saved)}`);
  const aTrace = await trace(a.page), bTrace = await trace(b.page);
  check(aTrace.includes("pref musicOff 1") && aTrace.includes("pref musicOff 0"), "the first tab's saves are not traced");
  check(bTrace.includes("pref soundsOff 1"), "the second tab's save is not traced");
  for (const t of [a, b]) check(t.console.error.length === 0, `console errors: ${t.console.error.join(" | ")}`);
  await context.close();
}

// Storage full to the last byte: the save fails, the trace says so, the notice shows, and the
// progress stored before is intact.
async function storageFull() {
  step = "storage full";
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(([k, v]) => {
    if (localStorage.getItem(k)) return;
    localStorage.setItem(k, v);
    for (let chunk = "x".repeat(1 << 20), i = 0; chunk.length > 0; ) {
      try { localStorage.setItem("filler" + i++, chunk); } catch (e) { chunk = chunk.slice(0, chunk.length >> 1); }
    }
  }, [KEY, PROGRESS]);
  const g = await openGame(context);
  await intoCorner(g.page);
  await tap(g.page, "cornerMusic");
  await waitFor(g.page, () => window.shopalong.trace.includes("notice saveProblem"), null, "the save-problem notice");
  const t = await trace(g.page);
  check(t.includes("pref-unsaved musicOff 1"), "the failed save is not traced as one");
  check(!t.includes("pref musicOff 1"), "the failed save is traced as saved");
  check((await find(g.page, "SaveProblemPanel")).active === true, "the notice is not on screen");
  check((await stored(g.page)) === PROGRESS, `the stored progress changed: ${await stored(g.page)}`);
  check(g.console.error.some((e) => e.includes("QuotaExceededError")), "no error names the full storage");
  await context.close();
}

// Reading the progress fails while writing works: the game starts without it, tells the
// grown-up, and never writes over it.
async function readFails() {
  step = "reading fails";
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(([k, v]) => {
    localStorage.setItem(k, v);
    const getItem = Storage.prototype.getItem;
    Storage.prototype.getItem = function (key) {
      if (key === k) throw new DOMException("The storage cannot be read", "SecurityError");
      return getItem.call(this, key);
    };
  }, [KEY, PROGRESS]);
  const g = await openGame(context);
  await waitFor(g.page, () => window.shopalong.trace.includes("notice saveProblem"), null, "the save-problem notice");
  await intoCorner(g.page);
  await tap(g.page, "cornerMusic");
  await sleep(300);
  check((await stored(g.page)) === PROGRESS, `the unreadable progress was written over: ${await stored(g.page)}`);
  check((await trace(g.page)).includes("pref-unsaved musicOff 1"), "the save is not traced as failed");
  check(g.console.error.some((e) => e.includes("cannot be read (SecurityError)")), "no error says it cannot be read");
  await context.close();
}

// A stored value with a NUL in it is damaged: it is set aside whole, NUL and all.
async function valueWithANul() {
  step = "a NUL in the stored value";
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const damaged = '{"casualdressStorebtn": 1}\u0000{"more": ';
  await context.addInitScript(([k, v]) => {
    if (!localStorage.getItem(k + ".damaged")) localStorage.setItem(k, v);
  }, [KEY, damaged]);
  const g = await openGame(context);
  const aside = await stored(g.page, KEY + ".damaged");
  check(aside === damaged, `the set-aside copy is ${JSON.stringify(aside)}, not the original`);
  check(decoded(await stored(g.page)).casualdressStorebtn === 1, "the readable progress was not kept");
  check(g.console.warning.some((w) => w.includes("are damaged")), "no warning about the damaged progress");
  await context.close();
}

let failed = 0, passed = 0;
for (const scenario of [twoTabs, storageFull, readFails, valueWithANul]) {
  try {
    await scenario();
    ++passed;
    console.log(`storage test: ${step}: passed`);
  } catch (e) {
    ++failed;
    console.error(`storage test: FAILED: ${e.message}`);
  }
}
await browser.close();
server.close();
console.log(`storage test: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
