// Plays the web version in Debian's chromium as a child on a phone would: real touch events
// on a phone-sized landscape page, through the main menu into store 1, shopping, the scanner,
// paying in coins and the bag, then store 2 open, still open after a reload, and the game
// starting offline. Then the portrait page shows the turn picture, sharp at 3 device pixels
// per CSS pixel; then rate, more games and the privacy page wait for the parental gate. Then
// each of the game's files and the sounds' fails to download: the page tries again, then shows
// its retry button. Then a browser that prefers Ukrainian starts the game in Ukrainian. Any
// console error or page error fails the run.
//
//   node browser_test.mjs SITE_DIR [SCREENS_DIR]
//
// The game's state is read through the page's debug hook (window.shopalong: objects found as
// scripts name them, the trace); every press is a touch.
import { statSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { startServer } from "../serve.mjs";
import {
  chromiumPath, launchArgs, sleep, phonePage as openPhone, waitFor as waitOn, find, screen, waitScreen,
  waitActive, waitFrames, tap, tapAt, shopStoreOne as playStoreOne, stats,
} from "./phone.mjs";

const [site, screens] = process.argv.slice(2);
if (!site) {
  console.error("usage: node browser_test.mjs SITE_DIR [SCREENS_DIR]");
  process.exit(2);
}
const LANDSCAPE = { width: 844, height: 390 };
const PORTRAIT = { width: 390, height: 844 };

const sent = new Map(); // path -> bytes on the wire during the first visit
let counting = true;
const server = await startServer(site, 0, (path, bytes) => {
  if (counting) sent.set(path, (sent.get(path) || 0) + bytes);
});
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
const problems = [];
let step = "start";

function note(text) {
  console.log(`browser test: ${text}`);
}
function check(ok, what) {
  if (!ok) throw new Error(`${step}: ${what}`);
}
const phonePage = (viewport, locale) =>
  openPhone(browser, viewport, { where: () => step, onProblem: (p) => problems.push(p), locale });
async function waitFor(phone, fn, arg, what, timeout) {
  try {
    await waitOn(phone, fn, arg, what, timeout);
  } catch (e) {
    await shot(phone.page, "web-failure.png").catch(() => {});
    throw e;
  }
}
const traceCount = (phone, line) =>
  phone.page.evaluate((l) => window.shopalong.trace.filter((t) => t === l).length, line);

// The spoken clips of any language: the first language's beside the others' sounds
// ("sounds/voice_home.ogg", "sounds/say_grownups.ogg"), another's in its folder ("sounds/uk/").
const spokenClip = (path) => /^sounds\/(voice_|say_)/.test(path) || /^sounds\/[a-z]{2}(_[A-Z]{2})?\//.test(path);
function onlyVoiceOf(language, sentPaths) {
  const paths = sentPaths.map((p) => p.replace(/^\//, ""));
  const own = (p) => (language === "en" ? /^sounds\/(voice_|say_)/.test(p) : p.startsWith(`sounds/${language}/`));
  check(paths.some(own), `no ${language} voice clip was fetched`);
  const others = paths.filter((p) => spokenClip(p) && !own(p));
  check(others.length === 0, `another language's clips were fetched: ${others.join(", ")}`);
}

async function shot(page, name) {
  if (!screens) return;
  await page.screenshot({ path: join(screens, name) });
}

// The game repaints only what changed: after each tap and scan the canvas must be what
// drawing the whole frame gives.
async function shopStoreOne(phone) {
  step = "store 1";
  const repaints = [];
  const { shopping } = await playStoreOne(phone, (name) => shot(phone.page, name), async (scene) => {
    const share = await phone.page.evaluate(() => window.shopalong.repaintDifference());
    repaints.push(share);
    check(share < 0.0002, `${scene}: ${(share * 100).toFixed(3)} % of the canvas differs from the frame drawn whole`);
  });
  note(`damaged repaints against whole ones: ${repaints.length} moments, at most ` +
       `${(100 * Math.max(...repaints)).toFixed(3)} % of the pixels differ`);
  return [shopping.work, shopping.gaps];
}

// A finished store may be followed by a full-screen ad; its close control ends it (it may
// take a few seconds to become active).
async function closeAds(phone) {
  await sleep(800);
  for (const until = Date.now() + 20000; Date.now() < until; ) {
    const close = await find(phone, "AdClose");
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
  await waitScreen(phone, "LEVEL1");
  await sleep(300);
  // The first back press asks (stay or leave), the second leaves.
  for (let press = 0; press < 2; ++press) {
    if (back === "history") await phone.page.goBack();
    else await phone.page.keyboard.press("Escape");
    if (press === 0) await waitActive(phone, "leaveButton");
  }
  await waitScreen(phone, "SELECTION");
  check(phone.page.url() === url, `the back gesture left the game for ${phone.page.url()}`);
}

async function landscape() {
  const phone = await phonePage(LANDSCAPE);
  const { page, context } = phone;
  step = "first visit";
  await page.goto(url);
  await waitFrames(phone, 2, "the first frame");
  const firstFrame = await page.evaluate(() => performance.getEntriesByName("shopalong-first-frame")[0].startTime);
  note(`navigation to first drawn frame: ${firstFrame.toFixed(0)} ms`);
  // Only what the first frame shows is asked for before it; the rest comes after.
  const early = await page.evaluate((frame) => performance.getEntriesByType("resource")
    .filter((e) => e.startTime < frame).map((e) => new URL(e.name).pathname).sort(), firstFrame);
  const firstFrameFiles = ["/atlas-first.webp", "/content.json", "/font.woff2", "/shopalong.js", "/shopalong.wasm"];
  check(JSON.stringify(early) === JSON.stringify(firstFrameFiles),
        `asked for before the first frame: ${early.join(", ")}; only ${firstFrameFiles.join(", ")} should be`);
  check((await screen(phone)) === "MAINMENU", "the game did not start on the main menu");
  await sleep(600);
  await shot(page, "web-menu.png");

  step = "main menu";
  // Two fingers on the play button are one press.
  await tapAt(phone, "playButton", [{ x: 0, y: 0 }, { x: 12, y: 6 }]);
  await waitScreen(phone, "SELECTION");
  await sleep(300);
  check((await traceCount(phone, "screen SELECTION")) === 1, "two fingers made two presses");
  step = "selection, fresh";
  await tap(phone, "casualdressStorebtn"); // locked: nothing opens
  await sleep(300);
  check((await screen(phone)) === "SELECTION", "store 2 opened before store 1 was finished");
  await tap(phone, "handbagStorebtn");
  const shopping = await shopStoreOne(phone);
  note(`frame work while shopping (game step and drawing, performance.now): ${stats(shopping[0])}`);
  note(`frame interval while shopping (animation frames): ${stats(shopping[1])}`);

  step = "store 2 unlocked";
  await storeTwoOpens(phone);

  step = "offline copy";
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(phone, () => !!navigator.serviceWorker.controller, null, "the service worker to take the page");
  counting = false;
  const firstVisit = [...sent.entries()].sort();

  step = "reload";
  await page.reload();
  await waitFrames(phone, 2, "the first frame after a reload");
  await tap(phone, "playButton");
  await waitScreen(phone, "SELECTION");
  await storeTwoOpens(phone, "history");

  step = "offline";
  await context.setOffline(true);
  await page.reload();
  await waitFrames(phone, 2, "the game to start offline");
  check((await screen(phone)) === "MAINMENU", "offline the game did not reach the main menu");
  await tap(phone, "playButton");
  await waitScreen(phone, "SELECTION");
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
  await waitFrames(phone, 2, "the first frame");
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
  await waitActive(phone, "gateClose");
  await sleep(1000);
  await expectOpened(0, "rate tapped, the gate not answered");
  await shot(page, "web-gate.png");
  await tap(phone, "gateClose");
  await sleep(300);
  await tap(phone, "moreButton");
  await waitActive(phone, "gateClose");
  const first = (await page.evaluate(() => window.shopalong.trace.filter((t) => t.startsWith("gate question ")).pop()))
    .replace(/.*tap /, "").split(",")[0].trim();
  await tap(phone, `gateKey${(words.indexOf(first) + 1) % 10}`); // a wrong digit closes it
  await expectOpened(0, "a wrong answer");
  await tap(phone, "rateButton");
  await waitActive(phone, "gateClose");
  await answer();
  let list = await expectOpened(1, "rate answered");
  check(list[0] === "https://play.google.com/store/apps/details?id=com.shopalong.kids", `rate opened ${list[0]}`);
  await tap(phone, "moreButton");
  await waitActive(phone, "gateClose");
  await expectOpened(1, "more tapped, the gate not answered");
  await answer();
  list = await expectOpened(2, "more answered");
  check(list[1] === "https://play.google.com/store/apps/developer?id=Shop+Along+Studio", `more opened ${list[1]}`);
  await tap(phone, "parentsButton");
  await waitActive(phone, "gateClose");
  await expectOpened(2, "the parents' corner asked for");
  await answer();
  await waitActive(phone, "cornerPrivacy");
  await tap(phone, "cornerPrivacy");
  list = await expectOpened(3, "privacy tapped in the parents' corner");
  check(list[2] === "pages/privacy.html", `privacy opened ${list[2]}`);

  // The page it opens: the site's own, also once the service worker holds the site.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(phone, () => !!navigator.serviceWorker.controller, null, "the service worker to take the page");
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
  await waitFor(phone, () => window.shopalong && window.shopalong.frames > 0, null, "the game to start");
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
  // Turned to landscape: the game is back, its canvas the screen's size at two canvas pixels
  // per point (of the phone's three).
  await phone.page.setViewportSize(LANDSCAPE);
  await waitFor(phone, (w) => document.getElementById("game").width === w * 2, LANDSCAPE.width,
                "the canvas to follow the rotation");
  const turned = await phone.page.evaluate(() => [
    getComputedStyle(document.getElementById("turn")).display,
    document.getElementById("game").height,
  ]);
  check(turned[0] === "none" && turned[1] === LANDSCAPE.height * 2, `after turning: ${turned}`);
  await phone.context.close();
}

// A file of the game that does not arrive: the page tries again by itself, then shows the
// picture with the big retry button and a line for the grown-up; once the network is back,
// the button starts the game. Until then the loading cart shows. The sounds' files failing
// leave the game playing, with a small speaker button that brings the sounds back.
async function downloadFails(file) {
  step = `${file} does not arrive`;
  const phone = await openPhone(browser, LANDSCAPE, {
    where: () => step,
    // the browser reports each refused request; that is the case under test
    onProblem: (p) => { if (!p.includes("Failed to load resource")) problems.push(p); },
    serviceWorkers: "block", // the network fails here, not a copy
  });
  const { page } = phone;
  let asked = 0;
  const refuse = (route) => { ++asked; route.abort("failed"); };
  await page.route(`**/${file}`, refuse);
  await page.goto(url);
  if (file === "sounds/music.opus") {
    await waitFrames(phone, 2, "the game to start without its sounds");
    await waitFor(phone, () => document.getElementById("sound-failed").classList.contains("shown"), null,
                  "the sounds' retry button", 15000);
    check(await page.isVisible("#sound-retry"), "the sounds' retry button is hidden");
    check(!(await page.evaluate((f) => window.shopalong.clipMade(f), file)), "the music was made without its file");
    check(asked === 4, `${file} was asked for ${asked} times, not 4`);
    await page.unroute(`**/${file}`, refuse);
    await page.tap("#sound-retry");
    await waitFor(phone, (f) => window.shopalong.clipMade(f), file, "the music after the retry");
    check(!(await page.isVisible("#sound-failed")), "the sounds' notice stayed after they came");
    await phone.context.close();
    return;
  }
  const cart = await page.evaluate(() => {
    const r = document.querySelector("#loading svg").getBoundingClientRect();
    return [getComputedStyle(document.getElementById("loading")).display, r.width];
  });
  check(cart[0] !== "none" && cart[1] >= 100, `no loading cart while the game downloads (${cart})`);
  await waitFor(phone, () => document.getElementById("failed").classList.contains("shown"), null,
                "the failure picture", 15000);
  const shown = await page.evaluate(() => {
    const r = document.getElementById("retry").getBoundingClientRect();
    return { size: Math.min(r.width, r.height), line: document.getElementById("grown-up").textContent,
             loading: getComputedStyle(document.getElementById("loading")).display };
  });
  check(shown.size >= 90, `the retry button is ${shown.size} points, too small for a child`);
  check(shown.line.includes("did not download") && shown.line.includes(file), `the grown-up's line: ${shown.line}`);
  check(shown.loading === "none", "the loading cart still shows over the failure");
  check(asked === 4, `${file} was asked for ${asked} times, not 4`);
  await shot(page, `web-failed-${file}.png`);
  await page.unroute(`**/${file}`, refuse);
  await page.tap("#retry");
  await waitFrames(phone, 2, "the game after the retry");
  check((await screen(phone)) === "MAINMENU", "after the retry the game did not reach the main menu");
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
  await waitFrames(phone, 2, "the first frame");
  check((await page.evaluate(() => navigator.languages[0])) === "uk-UA", "the browser does not prefer Ukrainian");
  await tap(phone, "playButton");
  await waitScreen(phone, "SELECTION");
  const title = (await find(phone, "Title")).text;
  check(title === "Обери крамницю", `the selection's title reads "${title}", not Ukrainian`);
  await sleep(300);
  await shot(page, "web-uk-selection.png");
  await tap(phone, "handbagStorebtn");
  await waitScreen(phone, "LEVEL0");
  await waitActive(phone, "GetText");
  const money = (await find(phone, "GetText")).text;
  check(money === "0,00\u00a0₴", `the earnings read "${money}", not in hryvnias`);
  const sign = (await find(phone, "Sign/Title")).text;
  check(sign === "Сумочки", `the store's name reads "${sign}"`);
  await sleep(300);
  await shot(page, "web-uk-floor.png");
  const said = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    retry: document.getElementById("retry").getAttribute("aria-label"),
    manifest: document.querySelector('link[rel="manifest"]').getAttribute("href"),
  }));
  check(said.lang === "uk" && said.retry === "Спробувати ще раз", `the page's own words: ${JSON.stringify(said)}`);
  check(said.manifest === "manifest-uk.webmanifest", `the page names ${said.manifest}`);
  await waitFor(phone, () => window.shopalong.clipMade("sounds/uk/voice_store_0.ogg"), null, "the Ukrainian voice");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(phone, () => !!navigator.serviceWorker.controller, null, "the service worker to take the page");
  counting = false;
  const visit = [...sent.entries()].sort();
  onlyVoiceOf("uk", visit.map(([path]) => path));
  await switchToEnglish(phone);
  await context.close();
  return visit;
}

// The grown-up switches the language in the corner: the English voice is fetched then, and the
// page's own words follow.
async function switchToEnglish(phone) {
  step = "Ukrainian to English in the corner";
  const { page } = phone;
  check(!(await page.evaluate(() => window.shopalong.clipMade("sounds/voice_home.ogg"))), "English came before the switch");
  for (let press = 0; press < 2; ++press) {
    await page.keyboard.press("Escape");
    if (press === 0) await waitActive(phone, "leaveButton");
  }
  await waitScreen(phone, "SELECTION");
  await page.keyboard.press("Escape");
  await waitScreen(phone, "MAINMENU");
  await tap(phone, "parentsButton");
  await waitActive(phone, "gateClose");
  await sleep(1000);
  const words = ["нуль", "один", "два", "три", "чотири", "п’ять", "шість", "сім", "вісім", "дев’ять"];
  const question = await page.evaluate(() => window.shopalong.trace.filter((t) => t.startsWith("gate question ")).pop());
  const digits = (question || "").replace(/.*натисніть /, "").split(/,\s*/).map((w) => words.indexOf(w.trim()));
  check(digits.length === 3 && digits.every((d) => d >= 0), `cannot read "${question}"`);
  for (const d of digits) {
    await tap(phone, `gateKey${d}`);
    await sleep(250);
  }
  await waitActive(phone, "cornerLanguage");
  await tap(phone, "cornerLanguage");
  await waitFor(phone, () => window.shopalong.clipMade("sounds/voice_home.ogg"), null, "the English voice after the switch");
  const lang = await page.evaluate(() => document.documentElement.lang);
  check(lang === "en", `the page's words are still in "${lang}"`);
  note("the corner's switch to English fetched the English voice");
}

function printVisit(firstVisit) {
  let raw = 0, wire = 0;
  note("first visit, bytes sent per file (brotli or gzip where the server squeezes; raw on disk):");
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
  // The game, its content, the picture atlas (the emoji and, since the scenes and characters
  // are drawn, about 60 KB of drawings) and every sound clip.
  check(wire <= 1.1 * 1024 * 1024, `the first visit sent ${wire} bytes, more than 1.1 MB`);
  await portrait();
  await links();
  for (const file of ["shopalong.wasm", "shopalong.js", "sounds/music.opus"]) await downloadFails(file);
  onlyVoiceOf("en", firstVisit.map(([path]) => path));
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
