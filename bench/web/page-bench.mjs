// The web edition's figures in Debian's headless Chromium, printed as the
// bench table's ROW lines (bench/table.bash), all in one run against the
// same form as a plain static page:
//
//   - the page's bytes as served, plain and gzip -9, beside the static
//     form's; the gzip figure has a budget of its own;
//   - on a desktop profile and on a phone profile (the DevTools protocol's
//     network of 400 kbit/s each way with a 400 ms round trip, the CPU
//     slowed 4x, a 360 px screen), the time from navigation to the first
//     priced line painted, against the static form's, in rotated rounds;
//   - on the phone profile, the time from navigation to a product choice
//     answered (chosen the moment the selector is on the screen), against
//     the static form's first paint there;
//   - a price change in a 100-line order, on its first line and on its
//     last: the page's own work for it, the layout of the new values
//     included, within one frame (16 ms).
//
//   node bench/web/page-bench.mjs PAGE ROUNDS CHANGES
//
// Both pages are served gzip -9, as a static server sends them. The static
// page is made here from the page itself: the form the page has built once
// it is ready, its controls' values written into the markup and every
// script taken out. So both pages show the very same form, style and
// policy, and the only difference is the core and the script that build it.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

// puppeteer-core as the browser tests pin and install it.
const testsFolder = new URL("../../tests/web/browser/package.json", import.meta.url);
const puppeteer = createRequire(testsFolder)("puppeteer-core");

const [pagePath, roundsText = "31", changesText = "50"] = process.argv.slice(2);
const rounds = Number(roundsText);
const changes = Number(changesText);
const frameBudget = 0.016; // seconds: one frame at 60 Hz

function row(figure, value, baseline, ratio, budget, result) {
  console.log(["ROW", figure, value, baseline, ratio, budget, result].join("\t"));
}
// Chromium gives a page its clock in steps of 0.1 ms.
const ms = (seconds) => `${(seconds * 1000).toFixed(1)} ms`;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const gzipped = new Map();
const compressed = (bytes) => {
  if (!gzipped.has(bytes)) gzipped.set(bytes, gzipSync(bytes, { level: 9 }));
  return gzipped.get(bytes);
};

function serve(pages) {
  const server = createServer((request, response) => {
    const body = pages[request.url];
    if (!body) {
      response.writeHead(404);
      response.end();
      return;
    }
    // As a static server sends a page: whole, compressed when the browser
    // takes it so, no cache.
    const headers = { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
      response.writeHead(200, headers);
      response.end(compressed(body));
      return;
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Run in every document before its own scripts. It notes when line 1 with
// its price is first in the document (a mutation, or at the latest the next
// frame: a price written into a box changes no markup), and takes as
// "painted" the end of the first frame after that: a requestAnimationFrame
// callback runs as the frame's rendering starts, and a message posted from
// it is handled once that rendering is done. (The browser's element timing
// reports only an element's first paint with text, so a line shown at once
// with an empty box and priced later would be timed by the wrong frame.)
//
// With CHOICE, as a user who chooses a product the moment the selector is
// on the screen: the first frame after line 1's selector is in the document,
// the entry CHOICE.value of its product list is clicked, and the choice
// counts as answered at the end of the first frame in which line 1's price box shows CHOICE.price. A page that drops
// a choice made too early never answers: after CHOICE.patience seconds
// the figure is null.
function watchTheFirstScreen(choice) {
  const afterTheNextFrame = () =>
    new Promise((resolve) =>
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now());
        channel.port2.postMessage(null);
      }));
  // Calls TEST at each change of the document and each frame until it
  // holds, then resolves with the time it first held.
  const whenFirst = (test) =>
    new Promise((resolve) => {
      let done = false;
      const check = () => {
        if (done || !test()) return;
        done = true;
        watcher.disconnect();
        resolve(performance.now());
      };
      const watcher = new MutationObserver(check);
      watcher.observe(document, { childList: true, subtree: true, attributes: true });
      const everyFrame = () => {
        check();
        if (!done) requestAnimationFrame(everyFrame);
      };
      requestAnimationFrame(everyFrame);
    });
  const bench = (globalThis.kwaroBench = {});
  const priced = whenFirst(() => {
    const price = document.getElementById("price-1");
    return document.getElementById("heading-1") && price && price.value !== "";
  });
  bench.pricedLineBuilt = priced;
  bench.pricedLinePainted = priced.then(afterTheNextFrame);
  if (!choice) return;
  bench.choiceAnswered = whenFirst(() => document.getElementById("product-1"))
    .then(afterTheNextFrame)
    .then(() => {
      // The entry clicked in line 1's product list, as a user does.
      document.getElementById(`product-1-option-${choice.value}`)?.click();
      const answered = whenFirst(() => document.getElementById("price-1")?.value === choice.price)
        .then(afterTheNextFrame);
      const givenUp = new Promise((resolve) => setTimeout(() => resolve(null), choice.patience * 1000));
      return Promise.race([answered, givenUp]);
    });
}

// The form the page shows, as markup: values, choices and ticks written
// into attributes, and no script left.
function formAsStaticMarkup() {
  for (const input of document.querySelectorAll("input")) {
    if (input.type === "checkbox") input.toggleAttribute("checked", input.checked);
    else input.setAttribute("value", input.value);
  }
  for (const option of document.querySelectorAll("option")) option.toggleAttribute("selected", option.selected);
  for (const script of document.querySelectorAll("script")) script.remove();
  document.body.removeAttribute("data-ready");
  return "<!DOCTYPE html>\n" + document.documentElement.outerHTML;
}

// The order of 100 lines, then quantity changes on line 1 and line 100 in
// turn, each timed from the typed text to the layout of what it changed
// (price, total) done; a frame in between, as a user's typing has.
async function timePriceChanges(lineCount, changeCount) {
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const add = document.querySelector("button[aria-label='Dodaj pozycję']");
  const products = document.getElementById("product-1-list").children.length;
  for (let number = 1; number <= lineCount; number++) {
    if (number > 1) add.click();
    document.getElementById(`product-${number}-option-${(number - 1) % products}`).click();
  }
  await nextFrame();
  const times = { 1: [], [lineCount]: [] };
  for (let k = 0; k < changeCount * 2; k++) {
    const number = k % 2 ? lineCount : 1;
    const quantity = document.getElementById(`quantity-${number}`);
    const before = document.getElementById("total").value;
    const started = performance.now();
    quantity.value = quantity.value === "2" ? "3" : "2";
    quantity.dispatchEvent(new Event("input"));
    document.body.getBoundingClientRect(); // style and layout, as the frame needs them
    const took = performance.now() - started;
    if (document.getElementById("total").value === before) throw new Error(`line ${number}: the total stayed`);
    // The first two changes warm up.
    if (k >= 2) times[number].push(took / 1000);
    await nextFrame();
  }
  return times;
}

// The budgets.
const gzipBudget = 55 * 1024; // bytes of the page served gzip -9
const firstPaintBudget = 1.1; // the first priced line painted, x the static form's
const choiceBudget = 3; // a product choice answered on the phone, x the static form's first paint there

// The product a phone user chooses in line 1: the catalogue's first.
const chosenProduct = "0";
// Seconds a choice may take on the phone profile before it counts as lost.
const choicePatience = 60;

const profiles = {
  desktop: { viewport: { width: 1280, height: 900 } },
  phone: {
    viewport: { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    // 400 kbit/s each way, in bytes per second, and the round trip in ms.
    network: { offline: false, download: 400000 / 8, upload: 400000 / 8, latency: 400 },
    cpuSlowdown: 4,
  },
};

async function openTab(profile) {
  const tab = await browser.newPage();
  await tab.setViewport(profile.viewport);
  await tab.setCacheEnabled(false);
  if (profile.network) await tab.emulateNetworkConditions(profile.network);
  if (profile.cpuSlowdown) await tab.emulateCPUThrottling(profile.cpuSlowdown);
  return tab;
}

const passes = (value, budget) => value !== null && value <= budget;
const result = (value, budget) => (passes(value, budget) ? "ok" : "over");

const pageBytes = readFileSync(pagePath);
const work = mkdtempSync(path.join(tmpdir(), "kwaro-web-bench-"));
const browser = await puppeteer.launch({
  browser: "chrome",
  executablePath: process.env.KWARO_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: path.join(work, "profile"),
  args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--disable-gpu", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic", "--lang=pl"],
});
const pages = { "/kalkulator/": pageBytes };
const server = await serve(pages);
const address = (page) => `http://127.0.0.1:${server.address().port}${page}`;
try {
  // Once, on the desktop: the static form, and the price line 1 shows for
  // the chosen product, which the phone's choice waits for.
  const tab = await openTab(profiles.desktop);
  await tab.goto(address("/kalkulator/"), { waitUntil: "load" });
  await tab.waitForSelector("body[data-ready=true]");
  const staticBytes = Buffer.from(await tab.evaluate(formAsStaticMarkup), "utf8");
  await tab.close();
  pages["/statisch/"] = staticBytes;
  const chooser = await openTab(profiles.desktop);
  await chooser.goto(address("/kalkulator/"), { waitUntil: "load" });
  await chooser.waitForSelector("body[data-ready=true]");
  const chosenPrice = await chooser.evaluate((value) => {
    const before = document.getElementById("price-1").value;
    document.getElementById(`product-1-option-${value}`).click();
    const after = document.getElementById("price-1").value;
    if (after === before) throw new Error(`choosing product ${value} left the price at "${before}"`);
    return after;
  }, chosenProduct);
  await chooser.close();

  for (const what of ["plain", "gzip -9"]) {
    const size = (bytes) => (what === "plain" ? bytes.length : gzipSync(bytes, { level: 9 }).length);
    const [withCore, plain] = [size(pageBytes), size(staticBytes)];
    const budget = what === "plain" ? null : gzipBudget;
    row(`web page, bytes served, ${what}`, kib(withCore), kib(plain), `${(withCore / plain).toFixed(1)}x`,
        budget ? kib(budget) : "-", budget ? result(withCore, budget) : "record");
  }

  // Each round loads both pages on both profiles, each in a fresh tab, in
  // an order rotated from round to round (ABCD, BCDA, CDAB, DABC), so that
  // the drift of the machine falls on all alike; two rounds warm up.
  const loads = [];
  for (const profile of Object.keys(profiles))
    for (const which of ["/kalkulator/", "/statisch/"]) loads.push({ profile, which });
  const times = {};
  const note = (key, value) => (times[key] ??= []).push(value);
  for (let round = -2; round < rounds; round++) {
    for (let k = 0; k < loads.length; k++) {
      const { profile, which } = loads[(k + round + 2) % loads.length];
      const tab = await openTab(profiles[profile]);
      const choice = profile === "phone" && which === "/kalkulator/"
        ? { value: chosenProduct, price: chosenPrice, patience: choicePatience } : null;
      await tab.evaluateOnNewDocument(watchTheFirstScreen, choice);
      await tab.goto(address(which), { waitUntil: "load", timeout: (choicePatience + 30) * 1000 });
      // A page that never shows a priced line stops the run instead of
      // holding it forever.
      const figures = await tab.evaluate(async (seconds) => {
        const late = new Promise((resolve, reject) =>
          setTimeout(() => reject(new Error(`no priced line 1 within ${seconds} s`)), seconds * 1000));
        const all = Promise.all([kwaroBench.pricedLineBuilt, kwaroBench.pricedLinePainted, kwaroBench.choiceAnswered]);
        return Promise.race([all, late]);
      }, choicePatience + 60);
      await tab.close();
      if (round < 0) continue;
      note(`${profile} ${which} built`, figures[0] / 1000);
      note(`${profile} ${which} painted`, figures[1] / 1000);
      if (choice) note(`${profile} ${which} choice`, figures[2] === null ? null : figures[2] / 1000);
    }
  }
  // A lost choice counts as the slowest of all.
  const medianOf = (key) => median(times[key].map((value) => (value === null ? Infinity : value)));
  for (const profile of Object.keys(profiles)) {
    for (const [what, key] of [["in the document", "built"], ["painted", "painted"]]) {
      const withCore = medianOf(`${profile} /kalkulator/ ${key}`);
      const plain = medianOf(`${profile} /statisch/ ${key}`);
      const ratio = withCore / plain;
      const budgeted = key === "painted";
      row(`web page, ${profile}: navigation to the first priced line ${what}`, ms(withCore), ms(plain),
          `${ratio.toFixed(2)}x`, budgeted ? `${firstPaintBudget.toFixed(2)}x` : "-",
          budgeted ? result(ratio, firstPaintBudget) : "record");
    }
  }
  const answered = medianOf("phone /kalkulator/ choice");
  const staticPaint = medianOf("phone /statisch/ painted");
  const lost = times["phone /kalkulator/ choice"].filter((value) => value === null).length;
  row(`web page, phone: navigation to a product choice answered${lost ? ` (${lost} lost)` : ""}`,
      Number.isFinite(answered) ? ms(answered) : "never", ms(staticPaint),
      `${(answered / staticPaint).toFixed(2)}x`, `${choiceBudget.toFixed(2)}x`,
      result(answered / staticPaint, choiceBudget));

  const tab2 = await openTab(profiles.desktop);
  await tab2.goto(address("/kalkulator/"), { waitUntil: "load" });
  await tab2.waitForSelector("body[data-ready=true]");
  const changeTimes = await tab2.evaluate(timePriceChanges, 100, changes);
  await tab2.close();
  for (const [number, values] of Object.entries(changeTimes)) {
    for (const [what, value] of [["median", median(values)], ["slowest", Math.max(...values)]]) {
      row(`web page, price change on line ${number} of 100, ${what}`, ms(value), "-", "-", ms(frameBudget),
          result(value, frameBudget));
    }
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
