// A phone-sized page of the web version in chromium, touched as a child would: the helpers the
// browser test and the web benchmark share. The game's state is read through the page's debug
// hook (window.shopalong); every press is a touch through chromium's input pipeline.
import { execFileSync } from "node:child_process";

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

export function launchArgs() {
  return process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
}

export function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// `where()` names the step an error happened in; `locale` the browser's language ("uk-UA"); `serviceWorkers: "block"` keeps the offline
// copy out (playwright's routes do not see the requests it answers).
export async function phonePage(browser, viewport,
                                { scale = 3, where = () => "", onProblem = null, serviceWorkers = "allow",
                                  locale = undefined } = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
                                             serviceWorkers, ...(locale ? { locale } : {}) });
  const page = await context.newPage();
  if (onProblem) {
    page.on("console", (m) => { if (m.type() === "error") onProblem(`console error (${where()}): ${m.text()}`); });
    page.on("pageerror", (e) => onProblem(`page error (${where()}): ${e.message}`));
  }
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, where };
}

export async function waitFor(phone, fn, arg, what, timeout = 20000) {
  try {
    await phone.page.waitForFunction(fn, arg, { timeout, polling: 50 });
  } catch (e) {
    const tail = await phone.page.evaluate(() => window.shopalong ? window.shopalong.trace.slice(-12) : []).catch(() => []);
    throw new Error(`${phone.where()}: waited ${timeout / 1000} s for ${what}; the game's last trace lines:\n  ${tail.join("\n  ")}`);
  }
}
export const find = (phone, name) => phone.page.evaluate((n) => window.shopalong.find(n), name);
export const screen = (phone) => phone.page.evaluate(() => window.shopalong.lastScreen());
export const waitScreen = (phone, name) =>
  waitFor(phone, (n) => window.shopalong.lastScreen() === n, name, `screen ${name}`);
export const waitActive = (phone, name, timeout) =>
  waitFor(phone, (n) => window.shopalong.find(n).active === true, name, `${name} to show`, timeout);
export const waitFrames = (phone, count, what, timeout) =>
  waitFor(phone, (n) => window.shopalong && window.shopalong.frames > n, count, what, timeout);

function check(phone, ok, what) {
  if (!ok) throw new Error(`${phone.where()}: ${what}`);
}

async function pointOf(phone, name) {
  const o = await find(phone, name);
  check(phone, o.found && o.active, `${name} is not on screen (${JSON.stringify(o)})`);
  return phone.page.evaluate(([x, y]) => window.shopalong.toPage(x, y), [o.x, o.y]);
}

export async function touch(phone, type, points) {
  await phone.cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i, radiusX: 8, radiusY: 8, force: 1 })),
  });
}
export async function tap(phone, name) {
  const p = await pointOf(phone, name);
  await touch(phone, "touchStart", [p]);
  await sleep(60);
  await touch(phone, "touchEnd", []);
  await sleep(120);
}
export async function tapAt(phone, name, offsets) {
  const p = await pointOf(phone, name);
  await touch(phone, "touchStart", offsets.map((o) => ({ x: p.x + o.x, y: p.y + o.y })));
  await sleep(60);
  await touch(phone, "touchEnd", []);
}
export async function drag(phone, from, to) {
  const a = await pointOf(phone, from);
  const b = await pointOf(phone, to);
  await touch(phone, "touchStart", [a]);
  await sleep(50);
  for (let i = 1; i <= 12; ++i) {
    await touch(phone, "touchMove", [{ x: a.x + ((b.x - a.x) * i) / 12, y: a.y + ((b.y - a.y) * i) / 12 }]);
    await sleep(25);
  }
  await sleep(80);
  await touch(phone, "touchEnd", []);
  await sleep(150);
}

// The page's frame figures since the last call: frame work and the intervals between frames.
export async function takeFrameFigures(phone) {
  return phone.page.evaluate(() => {
    const h = window.shopalong;
    const got = { work: h.frameWorkMs.slice(), gaps: h.frameGapMs.slice(), repainted: (h.repaintedShare || []).slice() };
    h.frameWorkMs.length = 0;
    h.frameGapMs.length = 0;
    if (h.repaintedShare) h.repaintedShare.length = 0;
    return got;
  });
}

export function quantile(list, q) {
  const s = [...list].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
}
export function stats(list) {
  if (!list.length) return "no frames";
  return `median ${quantile(list, 0.5).toFixed(2)} ms, p95 ${quantile(list, 0.95).toFixed(2)} ms, ` +
    `max ${Math.max(...list).toFixed(2)} ms over ${list.length} frames`;
}

// Store 1 from its floor to the home button: every good on the list tapped into the cart, the
// cart scanned, paid in coins, bagged. `shot(name)` hears the moments worth a picture and
// `moment(scene)` each tap while shopping and each scan at the checkout. Returns
// the frame figures of the shopping and of the scanning.
export async function shopStoreOne(phone, shot = async () => {}, moment = async () => {}) {
  await waitScreen(phone, "LEVEL0");
  await waitActive(phone, "taskText");
  await takeFrameFigures(phone);
  let walks = 0;
  for (let taps = 0; (await find(phone, "taskText")).text !== "0"; ) {
    check(phone, taps < 40 && walks < 30, "the shopping list never reached 0");
    let tapped = false;
    for (let i = 1; i <= 12 && !tapped; ++i) {
      const o = await find(phone, `purseButton${i}`);
      if (o.found && o.active && o.x > 60 && o.x < 1220) {
        await tap(phone, `purseButton${i}`);
        await sleep(450);
        tapped = true;
        ++taps;
        if (taps === 2) await shot("web-floor.png");
        await moment("shopping");
      }
    }
    if (!tapped) {
      const next = await find(phone, "nextbtn");
      await tap(phone, next.active ? "nextbtn" : "prevbtn");
      await sleep(400);
      ++walks;
    }
  }
  const shopping = await takeFrameFigures(phone);

  await waitActive(phone, "checkoutPanel", 8000);
  await takeFrameFigures(phone);
  let scanned = 0;
  for (let round = 0; !(await find(phone, "paymentSelection")).active; ++round) {
    check(phone, round < 30, "the payment choice never came");
    let item = null;
    for (let i = 1; i <= 12 && !item; ++i) {
      const o = await find(phone, `ShoppingCart/p${i}Image(Clone)`);
      if (o.found && o.active) item = `ShoppingCart/p${i}Image(Clone)`;
    }
    if (!item) { await sleep(300); continue; }
    await drag(phone, item, "scannerImage");
    await sleep(1700);
    if (++scanned === 2) await shot("web-checkout.png"); // two paid, the rest in the cart
    await moment("checkout");
  }
  const checkout = await takeFrameFigures(phone);

  await tap(phone, "cashButton");
  await waitActive(phone, "OnCash");
  for (let i = 1; i <= 10; ++i) await tap(phone, `coin${i}`);
  await waitActive(phone, "finalPanel", 8000);

  for (let round = 0; !(await find(phone, "homebtn")).active; ++round) {
    check(phone, round < 40, "the home button never came");
    // A paid item waits on the tray (GetObject) or loose on the panel; in the bag it is done.
    let item = null;
    for (let i = 1; i <= 12 && !item; ++i) {
      const name = `p${i}Image(Clone)`;
      if ((await find(phone, `GetObject/${name}`)).active) item = `GetObject/${name}`;
      else if ((await find(phone, name)).active && !(await find(phone, `ShoppingCart/${name}`)).active &&
               !(await find(phone, `shoppingbagImage/${name}`)).found) item = name;
    }
    if (item) await drag(phone, item, "shoppingbagImage");
    else await sleep(400);
  }
  await tap(phone, "homebtn");
  await waitScreen(phone, "SELECTION");
  return { shopping, checkout };
}
