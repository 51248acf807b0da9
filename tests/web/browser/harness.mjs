// What the browser tests share: Debian's Chromium and Firefox ESR as
// puppeteer-core starts them, and the page served on 127.0.0.1.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { existsSync, readFileSync, readdirSync, rmSync } from "node:fs";
import path from "node:path";

export const browserNames = (process.env.KWARO_WEB_BROWSERS || "chromium firefox").split(/\s+/).filter(Boolean);

// What each browser is started with: no network of its own, a profile of
// the test's own, downloads into the test's folder without asking.
export const launchers = {
  chromium: (profile) => ({
    browser: "chrome",
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    // Chromium's sandbox will not start as root (CI); a user keeps it.
    args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--disable-gpu", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic", "--hide-scrollbars",
           "--lang=pl"],
  }),
  firefox: (profile, downloads) => ({
    browser: "firefox",
    executablePath: "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      "browser.download.dir": downloads,
      "browser.download.folderList": 2,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
      "browser.helperApps.neverAsk.saveToDisk": "text/plain",
      // The downloads panel, opened at each download, takes the keyboard
      // from the page, and a later tab's buttons then took no Enter.
      "browser.download.alwaysOpenPanel": false,
      "network.proxy.type": 0,
      "app.update.enabled": false,
      "intl.accept_languages": "pl",
      "ui.prefersReducedMotion": 1,
    },
  }),
};

// The page at /kalkulator/ (or its index.html), nothing else; every path asked for is noted in
// `served`, so a test sees that no order ever reached the server.
export function serve(file, served) {
  const body = readFileSync(file);
  const server = createServer((request, response) => {
    served.push(request.url);
    if (request.url === "/kalkulator/" || request.url === "/kalkulator/index.html") {
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end(body);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The file the page offers, as the browser saves it into `downloads`.
export async function downloadDocument(browserName, page, downloads, encoding) {
  for (const file of readdirSync(downloads)) rmSync(path.join(downloads, file));
  if (browserName === "chromium") {
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  await page.select("#document-encoding", encoding);
  await page.click("#download");
  const target = path.join(downloads, "Zamowienie_KWARO.txt");
  for (let waited = 0; !existsSync(target) || readdirSync(downloads).some((f) => f.endsWith(".part")); waited++) {
    assert.ok(waited < 200, `no ${target} after 10 s; the folder holds ${readdirSync(downloads)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return readFileSync(target);
}

// Typed over what a field holds: Ctrl+A selects it all in either browser.
export async function retype(page, text) {
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  await page.keyboard.type(text);
}

// A product chosen with the mouse: the selector opened, the entry clicked.
export async function pickProduct(page, line, index) {
  await page.click(`#product-${line}`);
  await page.click(`#product-${line}-option-${index}`);
}

// The worked example as a user composes it with the mouse: "PKZ 2" twice,
// "PKZ 6" with "RS-232" and "DMV 6a", "Czujnik PTC" three times with 1 m of
// cable and a threshold of 130 °C, delivery on 15.09.2023.
export async function composeWorkedExample(page) {
  await pickProduct(page, 1, 0);
  await page.click("#quantity-1");
  await retype(page, "2");
  await page.click("button[aria-label='Dodaj pozycję']");
  await pickProduct(page, 2, 2);
  await page.click("label[for=option-2-0-0]");
  await page.click("#option-2-1-0");
  await page.click("button[aria-label='Dodaj pozycję']");
  await pickProduct(page, 3, 15);
  await page.click("#option-3-1-0");
  await page.click("#option-3-1-1");
  await page.click("#threshold-3-1");
  await page.keyboard.type("130");
  await page.click("#quantity-3");
  await retype(page, "3");
  await page.click("#delivery-date");
  await page.keyboard.type("15.09.2023");
}

// axe-core's checks over the whole page.
export async function axeViolations(page, axeSource) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const outcome = await globalThis.axe.run(document);
    return outcome.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}
