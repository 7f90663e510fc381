// Plays the web version in Debian's chromium as a child on a phone would: real touch events
// on a phone-sized landscape page, through the main menu into store 1, shopping, the scanner,
// paying in coins and the bag, then store 2 open, still open after a reload, and the game
// starting offline. Then the portrait page shows the turn picture, sharp at 3 device pixels
// per CSS pixel; then rate, more games and the privacy page wait for the parental gate; then a
// browser that prefers Ukrainian starts the game in Ukrainian. Any
// console error or page error fails the run.
//
//   node browser_test.mjs SITE_DIR [SCREENS_DIR]
//
// The game's state is read through the page's debug hook (window.shopalong: objects found as
// scripts name them, the trace); every press is a touch.
import { execFileSync } from "node:child_process";
import { statSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { readFileSync } from "node:fs";
import { chromium } from "playwright-core";
import { startServer } from "../serve.mjs";

const [site, screens] = process.argv.slice(2);
if (!site) {
  console.error("usage: node browser_test.mjs SITE_DIR [SCREENS_DIR]");
  process.exit(2);
}
const LANDSCAPE = { width: 844, height: 390 };
const PORTRAIT = { width: 390, height: 844 };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

const sent = new Map(); // path -> bytes on the wire during the first visit
let counting = true;
const server = await startServer(site, 0, (path, bytes) => {
  if (counting) sent.set(path, (sent.get(path) || 0) + bytes);
});
const url = `http://127.0.0.1:${server.address().port}/`;
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath: chromiumPath(), args });
const problems = [];
let step = "start";

function note(text) {
  console.log(`browser test: ${text}`);
}
function check(ok, what) {
  if (!ok) throw new Error(`${step}: ${what}`);
}
function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

async function phonePage(viewport, locale) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
                                             ...(locale ? { locale } : {}) });
  const page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error (${step}): ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error (${step}): ${e.message}`));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

async function waitFor(page, fn, arg, what, timeout = 20000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 50 });
  } catch (e) {
    const tail = await page.evaluate(() => window.shopalong ? window.shopalong.trace.slice(-12) : []).catch(() => []);
    await shot(page, "web-failure.png").catch(() => {});
    throw new Error(`${step}: waited ${timeout / 1000} s for ${what}; the game's last trace lines:\n  ${tail.join("\n  ")}`);
  }
}
const find = (page, name) => page.evaluate((n) => window.shopalong.find(n), name);
const screen = (page) => page.evaluate(() => window.shopalong.lastScreen());
const waitScreen = (page, name) =>
  waitFor(page, (n) => window.shopalong.lastScreen() === n, name, `screen ${name}`);
const waitActive = (page, name, timeout) =>
  waitFor(page, (n) => window.shopalong.find(n).active === true, name, `${name} to show`, timeout);
const traceCount = (page, line) =>
  page.evaluate((l) => window.shopalong.trace.filter((t) => t === l).length, line);

async function pointOf(page, name) {
  const o = await find(page, name);
  check(o.found && o.active, `${name} is not on screen (${JSON.stringify(o)})`);
  return page.evaluate(([x, y]) => window.shopalong.toPage(x, y), [o.x, o.y]);
}

// Touches through the browser's input pipeline: touch events, the pointer events they make.
async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i, radiusX: 8, radiusY: 8, force: 1 })),
  });
}
async function tap(phone, name) {
  const p = await pointOf(phone.page, name);
  await touch(phone.cdp, "touchStart", [p]);
  await sleep(60);
  await touch(phone.cdp, "touchEnd", []);
  await sleep(120);
}
async function drag(phone, from, to) {
  const a = await pointOf(phone.page, from);
  const b = await pointOf(phone.page, to);
  await touch(phone.cdp, "touchStart", [a]);
  await sleep(50);
  for (let i = 1; i <= 12; ++i) {
    await touch(phone.cdp, "touchMove", [{ x: a.x + ((b.x - a.x) * i) / 12, y: a.y + ((b.y - a.y) * i) / 12 }]);
    await sleep(25);
  }
  await sleep(80);
  await touch(phone.cdp, "touchEnd", []);
  await sleep(150);
}
async function shot(page, name) {
  if (!screens) return;
  await page.screenshot({ path: join(screens, name) });
}

function stats(list) {
  const s = [...list].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return `median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, max ${s[s.length - 1].toFixed(2)} ms over ${s.length} frames`;
}

async function shopStoreOne(phone) {
  const { page } = phone;
  step = "store 1 floor";
  await waitScreen(page, "LEVEL0");
  await waitActive(page, "taskText");
  await page.evaluate(() => { window.shopalong.frameWorkMs.length = 0; window.shopalong.frameGapMs.length = 0; });
  let walks = 0;
  for (let taps = 0; (await find(page, "taskText")).text !== "0"; ) {
    check(taps < 40 && walks < 30, "the shopping list never reached 0");
    let tapped = false;
    for (let i = 1; i <= 12 && !tapped; ++i) {
      const o = await find(page, `purseButton${i}`);
      if (o.found && o.active && o.x > 60 && o.x < 1220) {
        await tap(phone, `purseButton${i}`);
        await sleep(450);
        tapped = true;
        ++taps;
        if (taps === 2) await shot(page, "web-floor.png");
      }
    }
    if (!tapped) {
      const next = await find(page, "nextbtn");
      await tap(phone, next.active ? "nextbtn" : "prevbtn");
      await sleep(400);
      ++walks;
    }
  }
  const shopping = await page.evaluate(() => [window.shopalong.frameWorkMs.slice(), window.shopalong.frameGapMs.slice()]);

  step = "store 1 scanner";
  await waitActive(page, "checkoutPanel", 8000);
  let scanned = 0;
  for (let round = 0; !(await find(page, "paymentSelection")).active; ++round) {
    check(round < 30, "the payment choice never came");
    let item = null;
    for (let i = 1; i <= 12 && !item; ++i) {
      const o = await find(page, `ShoppingCart/p${i}Image(Clone)`);
      if (o.found && o.active) item = `ShoppingCart/p${i}Image(Clone)`;
    }
    if (!item) { await sleep(300); continue; }
    await drag(phone, item, "scannerImage");
    await sleep(1700);
    if (++scanned === 2) await shot(page, "web-checkout.png"); // two paid, the rest in the cart
  }

  step = "store 1 payment";
  await tap(phone, "cashButton");
  await waitActive(page, "OnCash");
  for (let i = 1; i <= 10; ++i) await tap(phone, `coin${i}`);
  await waitActive(page, "finalPanel", 8000);

  step = "store 1 bag";
  for (let round = 0; !(await find(page, "homebtn")).active; ++round) {
    check(round < 40, "the home button never came");
    // A paid item waits on the tray (GetObject) or loose on the panel; in the bag it is done.
    let item = null;
    for (let i = 1; i <= 12 && !item; ++i) {
      const name = `p${i}Image(Clone)`;
      if ((await find(page, `GetObject/${name}`)).active) item = `GetObject/${name}`;
      else if ((await find(page, name)).active && !(await find(page, `ShoppingCart/${name}`)).active &&
               !(await find(page, `shoppingbagImage/${name}`)).found) item = name;
    }
    if (item) await drag(phone, item, "shoppingbagImage");
    else await sleep(400);
  }
  await tap(phone, "homebtn");
  await waitScreen(page, "SELECTION");
  return shopping;
}

// A finished store may be followed by a full-screen ad; its close control ends it (it may
// take a few seconds to become active).
async function closeAds(phone) {
  await sleep(800);
  for (const until = Date.now() + 20000; Date.now() < until; ) {
    const close = await find(phone.page, "AdClose");
    if (!close.found || !close.active) return;
    await tap(phone, "AdClose");
    await sleep(500);
  }
  check(false, "the ad never closed");
}

// Store 2 opens; the way back is the back key (Escape) or the browser's back gesture, which
// must stay inside the game.
async function storeTwoOpens(phone, back) {
  await closeAds(phone);
  await tap(phone, "casualdressStorebtn");
  await waitScreen(phone.page, "LEVEL1");
  await sleep(300);
  if (back === "history") await phone.page.goBack();
  else await phone.page.keyboard.press("Escape");
  await waitScreen(phone.page, "SELECTION");
  check(phone.page.url() === url, `the back gesture left the game for ${phone.page.url()}`);
}

async function landscape() {
  const phone = await phonePage(LANDSCAPE);
  const { page, context } = phone;
  step = "first visit";
  await page.goto(url);
  await waitFor(page, () => window.shopalong && window.shopalong.frames > 2, null, "the first frame");
  const firstFrame = await page.evaluate(() => performance.getEntriesByName("shopalong-first-frame")[0].startTime);
  note(`navigation to first drawn frame: ${firstFrame.toFixed(0)} ms`);
  check((await screen(page)) === "MAINMENU", "the game did not start on the main menu");
  await sleep(600);
  await shot(page, "web-menu.png");

  step = "main menu";
  // Two fingers on the play button are one press.
  const play = await pointOf(page, "playButton");
  await touch(phone.cdp, "touchStart", [play, { x: play.x + 12, y: play.y + 6 }]);
  await sleep(60);
  await touch(phone.cdp, "touchEnd", []);
  await waitScreen(page, "SELECTION");
  await sleep(300);
  check((await traceCount(page, "screen SELECTION")) === 1, "two fingers made two presses");
  step = "selection, fresh";
  await tap(phone, "casualdressStorebtn"); // locked: nothing opens
  await sleep(300);
  check((await screen(page)) === "SELECTION", "store 2 opened before store 1 was finished");
  await tap(phone, "handbagStorebtn");
  const shopping = await shopStoreOne(phone);
  note(`frame work while shopping (game step and drawing, performance.now): ${stats(shopping[0])}`);
  note(`frame interval while shopping (animation frames): ${stats(shopping[1])}`);

  step = "store 2 unlocked";
  await storeTwoOpens(phone);

  step = "offline copy";
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, () => !!navigator.serviceWorker.controller, null, "the service worker to take the page");
  counting = false;
  const firstVisit = [...sent.entries()].sort();

  step = "reload";
  await page.reload();
  await waitFor(page, () => window.shopalong && window.shopalong.frames > 2, null, "the first frame after a reload");
  await tap(phone, "playButton");
  await waitScreen(page, "SELECTION");
  await storeTwoOpens(phone, "history");

  step = "offline";
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, () => window.shopalong && window.shopalong.frames > 2, null, "the game to start offline");
  check((await screen(page)) === "MAINMENU", "offline the game did not reach the main menu");
  await tap(phone, "playButton");
  await waitScreen(page, "SELECTION");
  await context.close();
  return firstVisit;
}

// Rate, more games and the privacy policy (in the parents' corner) each reach window.open only
// once the parental gate is answered, and then exactly once; the privacy page is a page of the
// site, served offline too.
async function links() {
  step = "links";
  const phone = await phonePage(LANDSCAPE);
  const { page } = phone;
  await page.addInitScript(() => {
    window.openedLinks = [];
    window.open = (address) => { window.openedLinks.push(String(address)); return null; };
  });
  await page.goto(url);
  await waitFor(page, () => window.shopalong && window.shopalong.frames > 2, null, "the first frame");
  await sleep(1500);
  const opened = () => page.evaluate(() => window.openedLinks.slice());
  const words = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  // The digits the gate shows in words, as a grown-up reads them.
  async function answer() {
    const question = await page.evaluate(() =>
      window.shopalong.trace.filter((t) => t.startsWith("gate question ")).pop());
    check(!!question, "the gate showed no question");
    const digits = question.replace(/.*tap /, "").split(/,\s*/).map((w) => words.indexOf(w.trim()));
    check(digits.length === 3 && digits.every((d) => d >= 0), `cannot read "${question}"`);
    for (const d of digits) {
      await tap(phone, `gateKey${d}`);
      await sleep(250);
    }
  }
  const expectOpened = async (n, what) => {
    await sleep(300);
    const list = await opened();
    check(list.length === n, `${what}: ${list.length} links opened, expected ${n} (${list.join(", ")})`);
    return list;
  };
  await tap(phone, "rateButton");
  await waitActive(page, "gateClose");
  await sleep(1000);
  await expectOpened(0, "rate tapped, the gate not answered");
  await shot(page, "web-gate.png");
  await tap(phone, "gateClose");
  await sleep(300);
  await tap(phone, "moreButton");
  await waitActive(page, "gateClose");
  const first = (await page.evaluate(() => window.shopalong.trace.filter((t) => t.startsWith("gate question ")).pop()))
    .replace(/.*tap /, "").split(",")[0].trim();
  await tap(phone, `gateKey${(words.indexOf(first) + 1) % 10}`); // a wrong digit closes it
  await expectOpened(0, "a wrong answer");
  await tap(phone, "rateButton");
  await waitActive(page, "gateClose");
  await answer();
  let list = await expectOpened(1, "rate answered");
  check(list[0] === "https://play.google.com/store/apps/details?id=com.shopalong.kids", `rate opened ${list[0]}`);
  await tap(phone, "moreButton");
  await waitActive(page, "gateClose");
  await expectOpened(1, "more tapped, the gate not answered");
  await answer();
  list = await expectOpened(2, "more answered");
  check(list[1] === "https://play.google.com/store/apps/developer?id=Shop+Along+Studio", `more opened ${list[1]}`);
  await tap(phone, "parentsButton");
  await waitActive(page, "gateClose");
  await expectOpened(2, "the parents' corner asked for");
  await answer();
  await waitActive(page, "cornerPrivacy");
  await tap(phone, "cornerPrivacy");
  list = await expectOpened(3, "privacy tapped in the parents' corner");
  check(list[2] === "pages/privacy.html", `privacy opened ${list[2]}`);

  // The page it opens: the site's own, also once the service worker holds the site.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, () => !!navigator.serviceWorker.controller, null, "the service worker to take the page");
  const policy = await phone.context.newPage();
  await policy.goto(new URL(list[2], url).href);
  const title = await policy.title();
  check(title.includes("privacy policy"), `the privacy page's title is "${title}"`);
  await shot(policy, "web-privacy.png");
  await phone.context.close();
}

// In portrait the page asks to be turned. This visit also starts on damaged saved progress: the
// readable part is kept, the original set aside and a warning logged, and the game starts.
async function portrait() {
  step = "portrait";
  const phone = await phonePage(PORTRAIT);
  const damaged = '{"casualdressStorebtn": 1, "shoesStor';
  const warnings = [];
  phone.page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  await phone.page.addInitScript((v) => {
    if (!localStorage.getItem("shopalong.prefs.damaged")) localStorage.setItem("shopalong.prefs", v);
  }, damaged);
  await phone.page.goto(url);
  await waitFor(phone.page, () => window.shopalong && window.shopalong.frames > 0, null, "the game to start");
  const stored = await phone.page.evaluate(() => [localStorage.getItem("shopalong.prefs.damaged"),
                                                   localStorage.getItem("shopalong.prefs")]);
  check(stored[0] === damaged, `the damaged progress was not set aside (${stored[0]})`);
  check(JSON.parse(stored[1]).casualdressStorebtn === 1, `the readable progress was not kept (${stored[1]})`);
  check(warnings.some((w) => w.includes("are damaged")), "no warning about the damaged progress");
  const shown = await phone.page.evaluate(() => [
    getComputedStyle(document.getElementById("turn")).display,
    getComputedStyle(document.getElementById("game")).visibility,
  ]);
  check(shown[0] === "flex" && shown[1] === "hidden", `the turn picture is not shown (${shown})`);
  const png = await phone.page.screenshot(screens ? { path: join(screens, "web-portrait.png") } : {});
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  check(width === PORTRAIT.width * 3 && height === PORTRAIT.height * 3,
        `the portrait picture is ${width}x${height} pixels, not drawn at 3 pixels per point`);
  // Turned to landscape: the game is back, its canvas as large as the screen in device pixels.
  await phone.page.setViewportSize(LANDSCAPE);
  await waitFor(phone.page, (w) => document.getElementById("game").width === w * 3, LANDSCAPE.width,
                "the canvas to follow the rotation");
  const turned = await phone.page.evaluate(() => [
    getComputedStyle(document.getElementById("turn")).display,
    document.getElementById("game").height,
  ]);
  check(turned[0] === "none" && turned[1] === LANDSCAPE.height * 3, `after turning: ${turned}`);
  await phone.context.close();
}

// A browser that prefers Ukrainian: the game starts in Ukrainian, its texts and money in the
// Cyrillic the page's font was cut to hold. Its first visit is counted on its own.
async function ukrainian() {
  step = "Ukrainian browser";
  const phone = await phonePage(LANDSCAPE, "uk-UA");
  const { page, context } = phone;
  sent.clear();
  counting = true;
  await page.goto(url);
  await waitFor(page, () => window.shopalong && window.shopalong.frames > 2, null, "the first frame");
  check((await page.evaluate(() => navigator.languages[0])) === "uk-UA", "the browser does not prefer Ukrainian");
  await tap(phone, "playButton");
  await waitScreen(page, "SELECTION");
  const title = (await find(page, "Title")).text;
  check(title === "Обери крамницю", `the selection's title reads "${title}", not Ukrainian`);
  await sleep(300);
  await shot(page, "web-uk-selection.png");
  await tap(phone, "handbagStorebtn");
  await waitScreen(page, "LEVEL0");
  await waitActive(page, "GetText");
  const money = (await find(page, "GetText")).text;
  check(money === "0,00\u00a0₴", `the earnings read "${money}", not in hryvnias`);
  const sign = (await find(page, "Sign/Title")).text;
  check(sign === "Сумочки", `the store's name reads "${sign}"`);
  await sleep(300);
  await shot(page, "web-uk-floor.png");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, () => !!navigator.serviceWorker.controller, null, "the service worker to take the page");
  counting = false;
  await context.close();
  return [...sent.entries()].sort();
}

function printVisit(firstVisit) {
  let raw = 0, wire = 0;
  note("first visit, bytes sent per file (gzip where the server squeezes; raw on disk):");
  for (const [path, bytes] of firstVisit) {
    const file = join(site, path.endsWith("/") ? path + "index.html" : path);
    const size = statSync(file).size;
    raw += size;
    wire += bytes;
    console.log(`  ${path.padEnd(24)} ${String(size).padStart(9)} raw ${String(bytes).padStart(9)} sent`);
  }
  console.log(`  ${"total".padEnd(24)} ${String(raw).padStart(9)} raw ${String(wire).padStart(9)} sent`);
  return wire;
}

let failed = false;
try {
  const firstVisit = await landscape();
  const wire = printVisit(firstVisit);
  check(wire <= 1024 * 1024, `the first visit sent ${wire} bytes, more than 1 MB`);
  await portrait();
  await links();
  const ukrainianVisit = await ukrainian();
  note("Ukrainian browser:");
  printVisit(ukrainianVisit);
} catch (e) {
  failed = true;
  console.error(`browser test: FAILED: ${e.message}`);
}
await browser.close();
server.close();
for (const p of problems) console.error(`browser test: ${p}`);
if (failed || problems.length) {
  console.log("browser test: 0 passed, 1 failed");
  process.exit(1);
}
console.log("browser test: 1 passed, 0 failed");
