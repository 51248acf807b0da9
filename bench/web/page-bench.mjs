// The web edition's figures in Debian's headless Chromium, printed as the
// bench table's ROW lines (bench/table.bash):
//
//   - the page's bytes as served, plain and gzip-compressed, beside those
//     of the same form as a plain static page (for the record);
//   - the time from navigation to the first priced line on the screen,
//     against the same form as a plain static page without the core, in
//     rotated rounds of one run;
//   - a price change in a 100-line order, on its first line and on its
//     last: the page's own work for it, the layout of the new values
//     included, within one frame (16 ms).
//
//   node bench/web/page-bench.mjs PAGE ROUNDS CHANGES
//
// The static page is made here from the page itself: the form the page has
// built once it is ready, its controls' values written into the markup and
// every script taken out. So both pages show the very same form, style and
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

function serve(pages) {
  const server = createServer((request, response) => {
    const body = pages[request.url];
    if (!body) {
      response.writeHead(404);
      response.end();
      return;
    }
    // As a static server sends a page: whole, no cache.
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Run in every document before its own scripts: the moment the first line
// with its price is in the document, and the moment it is on the screen. When the line's heading enters the
// document (the page builds the whole line, price included, before it puts
// it in), it is marked for the browser's element timing, whose entry gives
// the time of the frame that painted it.
function watchForThePricedLine() {
  globalThis.pricedLinePainted = new Promise((resolve) => {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        if (entry.identifier === "priced-line") resolve(entry.renderTime || entry.loadTime);
    }).observe({ type: "element", buffered: true });
  });
  const mark = () => {
    const heading = document.getElementById("heading-1");
    const price = document.getElementById("price-1");
    if (!heading || !price || price.value === "") return false;
    heading.setAttribute("elementtiming", "priced-line");
    globalThis.pricedLineBuilt = performance.now();
    return true;
  };
  const watcher = new MutationObserver(() => mark() && watcher.disconnect());
  watcher.observe(document, { childList: true, subtree: true });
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
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1280, height: 900 });
  await tab.goto(address("/kalkulator/"), { waitUntil: "load" });
  await tab.waitForSelector("body[data-ready=true]");
  const staticBytes = Buffer.from(await tab.evaluate(formAsStaticMarkup), "utf8");
  await tab.close();
  pages["/statisch/"] = staticBytes;

  for (const [what, bytes] of [["plain", pageBytes], ["gzip -9", gzipSync(pageBytes, { level: 9 })]]) {
    const baseline = what === "plain" ? staticBytes : gzipSync(staticBytes, { level: 9 });
    row(`web page, bytes served, ${what}`, kib(bytes.length), kib(baseline.length),
        `${(bytes.length / baseline.length).toFixed(1)}x`, "-", "record");
  }

  // Each round opens both in a fresh tab, in turn first, so the drift of
  // the machine falls on both alike; two rounds warm up.
  const painted = { "/kalkulator/": [], "/statisch/": [] };
  const built = { "/kalkulator/": [], "/statisch/": [] };
  for (let round = -2; round < rounds; round++) {
    const order = round % 2 ? ["/statisch/", "/kalkulator/"] : ["/kalkulator/", "/statisch/"];
    for (const which of order) {
      const tab = await browser.newPage();
      await tab.setViewport({ width: 1280, height: 900 });
      await tab.evaluateOnNewDocument(watchForThePricedLine);
      await tab.goto(address(which), { waitUntil: "load" });
      const [inDocument, onScreen] = await tab.evaluate(async () => [pricedLineBuilt, await pricedLinePainted]);
      if (round >= 0) {
        built[which].push(inDocument / 1000);
        painted[which].push(onScreen / 1000);
      }
      await tab.close();
    }
  }
  for (const [what, times] of [["in the document", built], ["painted", painted]]) {
    const withCore = median(times["/kalkulator/"]);
    const plain = median(times["/statisch/"]);
    row(`web page, navigation to the first priced line ${what}`, ms(withCore), ms(plain),
        `${(withCore / plain).toFixed(2)}x`, "-", "record");
  }

  const tab2 = await browser.newPage();
  await tab2.setViewport({ width: 1280, height: 900 });
  await tab2.goto(address("/kalkulator/"), { waitUntil: "load" });
  await tab2.waitForSelector("body[data-ready=true]");
  const times = await tab2.evaluate(timePriceChanges, 100, changes);
  await tab2.close();
  for (const [number, values] of Object.entries(times)) {
    for (const [what, value] of [["median", median(values)], ["slowest", Math.max(...values)]]) {
      row(`web page, price change on line ${number} of 100, ${what}`, ms(value), "-", "-", ms(frameBudget),
          value <= frameBudget ? "ok" : "over");
    }
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
