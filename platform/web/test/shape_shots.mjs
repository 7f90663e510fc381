// Pictures of every screen of a visit in the browser at three page shapes: a 16:9 laptop
// (1280x720, 1.5 device pixels per CSS pixel), a 19.5:9 phone (844x390 at 3) and a 4:3 tablet
// (1024x768 at 2), each touched as a child would. tools/screenshots.sh lays them out as
// docs/screens/shapes-web-SHAPE.png.
//
//   node shape_shots.mjs SITE_DIR OUT_DIR
//
// Writes OUT_DIR/SHAPE/NN-name.png, the same screens as tools/screenshots_shapes.txt.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { startServer } from "../serve.mjs";
import {
  chromiumPath, launchArgs, sleep, phonePage, waitScreen, waitActive, waitFrames, find, tap, drag,
} from "./phone.mjs";

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node shape_shots.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const SHAPES = [
  { label: "16x9", viewport: { width: 1280, height: 720 }, scale: 1.5 },
  { label: "19.5x9", viewport: { width: 844, height: 390 }, scale: 3 },
  { label: "4x3", viewport: { width: 1024, height: 768 }, scale: 2 },
];

const server = await startServer(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
const problems = [];
let step = "start";

async function firstActive(phone, names) {
  for (const name of names) {
    const o = await find(phone, name);
    if (o.found && o.active) return name;
  }
  return null;
}
const cartItems = Array.from({ length: 12 }, (_, i) => `ShoppingCart/p${i + 1}Image(Clone)`);
const deskItems = Array.from({ length: 12 }, (_, i) => `GetObject/p${i + 1}Image(Clone)`);

// Goods into the cart until the list is done, walking when none is in reach.
async function shopList(phone, onPicked = async () => {}) {
  for (let taps = 0, walks = 0; (await find(phone, "taskText")).text !== "0"; ) {
    if (taps > 40 || walks > 30) throw new Error(`${step}: the list never reached 0`);
    let tapped = false;
    for (let i = 1; i <= 12 && !tapped; ++i) {
      const o = await find(phone, `purseButton${i}`);
      if (o.found && o.active && o.x > 60 && o.x < 1220) {
        await tap(phone, `purseButton${i}`);
        await sleep(450);
        tapped = true;
        await onPicked(++taps);
      }
    }
    if (!tapped) {
      await tap(phone, (await find(phone, "nextbtn")).active ? "nextbtn" : "prevbtn");
      await sleep(400);
      ++walks;
    }
  }
}
async function scanAll(phone, onScanned = async () => {}) {
  for (let n = 0; !(await find(phone, "paymentSelection")).active; ) {
    const item = await firstActive(phone, cartItems);
    if (!item) { await sleep(300); continue; }
    await drag(phone, item, "scannerImage");
    await onScanned(++n);
    await sleep(1700);
  }
}

async function visit(shape) {
  const dir = join(out, shape.label);
  mkdirSync(dir, { recursive: true });
  const phone = await phonePage(browser, shape.viewport, {
    scale: shape.scale, where: () => step, onProblem: (p) => problems.push(p),
  });
  const { page } = phone;
  page.setDefaultTimeout(20000);
  const shot = async (name) => {
    await sleep(250);
    await page.screenshot({ path: join(dir, name) });
  };
  step = `${shape.label} menu`;
  await page.goto(url);
  await waitFrames(phone, 2, "the first frame");
  await sleep(2500); // the rest of the atlas and the sounds come after the first frame
  await shot("01-menu.png");
  step = `${shape.label} gate`;
  await tap(phone, "parentsButton");
  await waitActive(phone, "gateKey1");
  await shot("02-gate.png");
  await tap(phone, "gateClose");
  await sleep(500);
  step = `${shape.label} selection`;
  await tap(phone, "playButton");
  await waitScreen(phone, "SELECTION");
  await sleep(800);
  await shot("04-selection.png");
  step = `${shape.label} floor`;
  await tap(phone, "handbagStorebtn");
  await waitScreen(phone, "LEVEL0");
  await waitActive(phone, "taskText");
  await sleep(500);
  await shopList(phone, async (n) => {
    if (n === 2) await shot("05-floor.png");
  });
  step = `${shape.label} checkout`;
  await waitActive(phone, "checkoutPanel", 8000);
  await scanAll(phone, async (n) => {
    if (n === 2) await shot("07-checkout.png");
  });
  await shot("08-payment-choice.png");
  step = `${shape.label} card`;
  await tap(phone, "cardButton");
  await waitActive(phone, "OnTerminal");
  await sleep(700);
  await shot("09-card-pad.png");
  await drag(phone, "cardImage", "terminal (1)");
  await waitActive(phone, "keyPad");
  for (const key of ["1", "2", "5"]) await tap(phone, key);
  await shot("10-card-keys.png");
  await tap(phone, "enterKey");
  await waitActive(phone, "finalPanel", 8000);
  step = `${shape.label} bag`;
  for (let bagged = 0, round = 0; !(await find(phone, "homebtn")).active; ++round) {
    if (round > 40) throw new Error(`${step}: the home button never came`);
    const item = await firstActive(phone, deskItems);
    if (item) {
      await drag(phone, item, "shoppingbagImage");
      if (++bagged === 2) await shot("11-final-panel.png");
    } else {
      await sleep(400);
    }
  }
  await sleep(800);
  await shot("12-home.png");
  await tap(phone, "homebtn");
  await waitScreen(phone, "SELECTION");
  step = `${shape.label} cash`;
  // an ad may follow the store; then store 1 once more, paid in coins
  for (const until = Date.now() + 20000; Date.now() < until; ) {
    const close = await find(phone, "AdClose");
    if (!close.found || !close.active) break;
    await tap(phone, "AdClose");
    await sleep(500);
  }
  await sleep(2500);
  await tap(phone, "handbagStorebtn");
  await waitScreen(phone, "LEVEL0");
  await waitActive(phone, "taskText");
  await sleep(500);
  await shopList(phone);
  await waitActive(phone, "checkoutPanel", 8000);
  await scanAll(phone);
  await tap(phone, "cashButton");
  await waitActive(phone, "OnCash");
  for (const coin of ["coin1", "coin2", "coin3"]) await tap(phone, coin);
  await sleep(300);
  await shot("14-cash-pad.png");
  await phone.context.close();
  console.log(`shape shots: ${shape.label} done in ${dir}`);
}

try {
  for (const shape of SHAPES) await visit(shape);
} finally {
  await browser.close();
  server.close();
}
if (problems.length) {
  console.error(problems.join("\n"));
  process.exit(1);
}
