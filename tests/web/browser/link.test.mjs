// The order as a link on the page, in Debian's Chromium and Firefox ESR:
// "Kopiuj link" of the worked example read back from the clipboard and
// opened in a new page to the same lines and the program's document; the
// program's own links (written natively) opened over http and from disk;
// the field the link stands in where the clipboard is refused; "Udostępnij"
// with a stubbed Web Share API, and none without it; a link of another
// price list and bad links, with their messages. Screenshots go to
// KWARO_WEB_SHOTS.
//
//   node --test tests/web/browser/link.test.mjs
//
// with KWARO_WEB_PAGE, KWARO_WEB_EXPECTATIONS and KWARO_WEB_BROWSERS as for
// page.test.mjs. The page is served on 127.0.0.1, under its own name and
// under "kwaro.test", a name a browser holds no secure context for, as it
// holds none for a page on plain http elsewhere.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import puppeteer from "puppeteer-core";
import { axeViolations, browserNames, composeWorkedExample, downloadDocument, launchers, pickProduct, retype, serve }
  from "./harness.mjs";

const require = createRequire(import.meta.url);
const pagePath = process.env.KWARO_WEB_PAGE;
const expectations = process.env.KWARO_WEB_EXPECTATIONS;
const shots = process.env.KWARO_WEB_SHOTS || mkdtempSync(path.join(tmpdir(), "kwaro-web-shots-"));
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const expected = (name) => readFileSync(path.join(expectations, name));
const fileAddress = `file://${path.resolve(pagePath)}`;

// The links the program writes natively, with the published page's address.
const nativeLink = (order) => expected(`${order}.link`).toString("ascii");
const fragmentOf = (link) => link.slice(link.indexOf("#"));
const publishedAddress = nativeLink("worked-example").split("#")[0];
const todaysPriceList = fragmentOf(nativeLink("worked-example")).split("~")[1];
// The orders write_web_expectations wrote, each with its document.
const nativeOrders = ["worked-example", "typed-over"];

const refusalStart = "Nie można otworzyć zamówienia z linku: ";
const refusalEnd = " Zamówienie pozostaje bez zmian.";
const linkCopied = "Link do tego zamówienia jest w schowku: otwiera je w przeglądarce i w programie KWARO.";

// What the order shows, line by line: enough to tell any two orders apart.
const orderState = (page) => page.evaluate(() => ({
  lines: [...document.querySelectorAll("section.line")].map((line) => ({
    product: line.querySelector("[role=combobox]").textContent,
    options: [...line.querySelectorAll("input[type=checkbox]")]
      .map((box) => (box.checked ? "x" : "-") + (box.disabled ? "d" : "")).join(" "),
    thresholds: [...line.querySelectorAll("input.threshold")].map((input) => input.value),
    quantity: line.querySelector("input.quantity").value,
    price: line.querySelector("input.price").value,
  })),
  total: document.getElementById("total").value,
  date: document.getElementById("delivery-date").value,
}));

const shownText = (page, selector) => page.$eval(selector, (e) => (e.checkVisibility() ? e.textContent : null));

for (const name of browserNames) {
  describe(name, () => {
    let server, browser, work, downloads, address, insecureAddress;
    const served = [];
    const consoleErrors = [];

    before(async () => {
      server = await serve(pagePath, served);
      const port = server.address().port;
      address = `http://127.0.0.1:${port}/kalkulator/`;
      insecureAddress = `http://kwaro.test:${port}/kalkulator/`;
      work = mkdtempSync(path.join(tmpdir(), `kwaro-link-${name}-`));
      downloads = path.join(work, "downloads");
      mkdirSync(downloads);
      const options = launchers[name](path.join(work, "profile"), downloads);
      if (name === "chromium") options.args.push("--host-resolver-rules=MAP kwaro.test 127.0.0.1");
      else options.extraPrefsFirefox["network.dns.localDomains"] = "kwaro.test";
      browser = await puppeteer.launch(options);
      // The test reads what the page wrote: Chromium asks for the permission
      // (granted here, for every page); Firefox gives a page the text it
      // wrote itself.
      if (name === "chromium") {
        const session = await browser.target().createCDPSession();
        await session.send("Browser.grantPermissions", { permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
      }
    });

    after(async () => {
      await browser?.close();
      server?.close();
      rmSync(work, { recursive: true, force: true });
    });

    // A fresh tab on `url`; `prepare` runs in it before the page's scripts.
    async function openPage(url, { width = 1280, height = 900, prepare, argument } = {}) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      page.errors = [];
      const noteError = (text) => { page.errors.push(text); consoleErrors.push(`${url}: ${text}`); };
      page.on("console", (message) => { if (message.type() === "error") noteError(message.text()); });
      page.on("pageerror", (error) => noteError(String(error)));
      if (prepare) await page.evaluateOnNewDocument(prepare, argument);
      await page.goto(url, { waitUntil: "load" });
      await page.waitForSelector("body[data-ready=true]");
      await page.bringToFront();
      return page;
    }

    const readClipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

    async function copyLinkFromClipboard(page) {
      await page.click("#copy-link");
      await page.waitForFunction(() => document.getElementById("link-status").textContent !== "");
      assert.equal(await shownText(page, "#link-status"), linkCopied);
      assert.equal(await page.$eval("#link-by-hand", (e) => e.hidden), true);
      return readClipboard(page);
    }

    async function checkDocument(page, order, how) {
      await page.click("#generate");
      for (const encoding of ["utf-8", "windows-1250"]) {
        const bytes = await downloadDocument(name, page, downloads, encoding);
        const wanted = expected(`${order}.${encoding}.txt`);
        assert.ok(bytes.equals(wanted), `${how}, ${encoding}:\n${bytes.toString("latin1")}`);
      }
    }

    test("Kopiuj link of the worked example, opened in a new page: the same order and the program's document", async () => {
      const composed = await openPage(address);
      await composeWorkedExample(composed);
      const state = await orderState(composed);
      assert.equal(state.total, "4144,00");
      assert.equal(await composed.$("#share-link"), null, "no Udostępnij without the Web Share API");
      const link = await copyLinkFromClipboard(composed);
      // The page's own address, and the order as the program writes it.
      assert.equal(link, address + fragmentOf(nativeLink("worked-example")));
      assert.equal(composed.url(), address, "the page wrote the order into its address");

      const opened = await openPage(link);
      assert.deepEqual(await orderState(opened), state);
      assert.equal(await opened.$eval("#link-message", (p) => p.hidden), true, "a message for a good link");
      await checkDocument(opened, "worked-example", "the copied link");
      // Changed, the order keeps the address it was opened with.
      await opened.click("#quantity-1");
      await retype(opened, "5");
      assert.equal(opened.url(), link);
      assert.deepEqual(await axeViolations(opened, axeSource), [], "axe-core, an opened link");
      await composed.close();
      await opened.close();
    });

    test("the program's links open to the program's documents, over http and from disk", async () => {
      for (const order of nativeOrders) {
        for (const [base, copiedBase] of [[address, address], [fileAddress, publishedAddress]]) {
          const how = `${order} at ${base}`;
          const page = await openPage(base + fragmentOf(nativeLink(order)));
          await checkDocument(page, order, how);
          // Copied again, the link is the program's, on the page's address
          // or, from disk, the published one.
          assert.equal(await copyLinkFromClipboard(page), copiedBase + fragmentOf(nativeLink(order)), how);
          assert.deepEqual(page.errors, [], how);
          await page.close();
        }
      }
    });

    test("where the clipboard is refused, the link stands selected in a field, and follows the order", async () => {
      const cases = [
        // A browser that refuses the page the clipboard (both allow it from
        // disk by default: the refusal is made here).
        { where: "file", base: fileAddress, linkBase: publishedAddress, width: 360,
          // (Firefox runs it in the tab's first blank document too, which has no clipboard.)
          prepare: () => {
            if (globalThis.Clipboard)
              Clipboard.prototype.writeText = () => Promise.reject(new DOMException("", "NotAllowedError"));
          } },
        // Plain http from elsewhere, as the published page: no Clipboard API.
        { where: "insecure", base: insecureAddress, linkBase: insecureAddress, width: 1280 },
      ];
      for (const { where, base, linkBase, width, prepare } of cases) {
        const page = await openPage(base + fragmentOf(nativeLink("worked-example")), { width, height: 800, prepare });
        await page.click("#copy-link");
        await page.waitForSelector("#link-field", { visible: true });
        const field = await page.$eval("#link-field", (input) => ({
          value: input.value, readOnly: input.readOnly, focused: document.activeElement === input,
          selected: input.value.slice(input.selectionStart, input.selectionEnd),
          label: input.labels[0]?.textContent }));
        const link = linkBase + fragmentOf(nativeLink("worked-example"));
        assert.deepEqual(field, { value: link, readOnly: true, focused: true, selected: link,
                                  label: "Link do tego zamówienia" }, where);
        assert.equal(await shownText(page, "#link-status"), "Przeglądarka nie pozwoliła skopiować linku do schowka.", where);
        assert.match(await shownText(page, "#link-by-hand-hint"), /Ctrl\+C/, where);
        await page.screenshot({ path: path.join(shots, `${name}-${width}-link-by-hand.png`), fullPage: true });
        const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
        assert.ok(widths[0] <= widths[1], `${where}: the page is ${widths[0]} px wide on a ${widths[1]} px screen`);
        assert.deepEqual(await axeViolations(page, axeSource), [], `axe-core, the link's field, ${where}`);

        // Changed, the order's link in the field changes with it.
        await page.click("#quantity-1");
        await retype(page, "7");
        const followed = await page.$eval("#link-field", (input) => input.value);
        assert.equal(followed, link.replace("~pkz2..2~", "~pkz2..7~"), where);
        const opened = await openPage(base + fragmentOf(followed));
        assert.equal(await opened.$eval("#quantity-1", (input) => input.value), "7", where);
        assert.equal(await opened.$eval("#total", (input) => input.value), "8194,00", where);
        await opened.close();
        await page.close();
      }
    });

    test("Udostępnij shares the link and the document in the chosen encoding", async () => {
      // A Web Share API of the test's own: what the page shares is noted.
      const stub = (mode) => {
        const shared = (window.shared = []);
        Object.defineProperty(Navigator.prototype, "share", { configurable: true, value: async (data) => {
          const files = [];
          for (const file of data.files || [])
            files.push({ name: file.name, type: file.type, bytes: [...new Uint8Array(await file.arrayBuffer())] });
          shared.push({ title: data.title, url: data.url, files });
          if (mode === "refused") throw new DOMException("", "NotAllowedError");
          if (mode === "cancelled") throw new DOMException("", "AbortError");
        } });
        Object.defineProperty(Navigator.prototype, "canShare", { configurable: true,
          value: (data) => mode !== "no files" || !data.files });
      };
      const link = address + fragmentOf(nativeLink("worked-example"));
      const shares = async (page) => {
        await page.click("#share-link");
        await page.waitForFunction(() => window.shared.length > 0);
        return page.evaluate(() => window.shared.splice(0));
      };

      const page = await openPage(link, { prepare: stub, argument: "files" });
      assert.equal(await shownText(page, "#share-link"), "Udostępnij");
      await page.click("#generate");
      for (const encoding of ["windows-1250", "utf-8"]) {
        await page.select("#document-encoding", encoding);
        const [shared] = await shares(page);
        assert.equal(shared.url, link, encoding);
        assert.equal(shared.title, "Zamówienie KWARO", encoding);
        assert.deepEqual(shared.files.map((f) => [f.name, f.type]), [["Zamowienie_KWARO.txt", "text/plain"]], encoding);
        assert.ok(Buffer.from(shared.files[0].bytes).equals(expected(`worked-example.${encoding}.txt`)), encoding);
      }
      assert.equal(await page.$eval("#link-by-hand", (e) => e.hidden), true);
      assert.deepEqual(await axeViolations(page, axeSource), [], "axe-core, with Udostępnij");
      await page.close();

      for (const [mode, files, byHand] of [["no files", 0, false], ["cancelled", 1, false], ["refused", 1, true]]) {
        const other = await openPage(link, { width: 360, height: 700, prepare: stub, argument: mode });
        if (mode === "no files")
          await other.screenshot({ path: path.join(shots, `${name}-360-link-share.png`), fullPage: true });
        const [shared] = await shares(other);
        assert.equal(shared.url, link, mode);
        assert.equal(shared.files.length, files, mode);
        // Refused, the link is offered in the field; closed by the user, nothing is said.
        await other.waitForFunction((shown) => document.getElementById("link-by-hand").hidden === !shown, {}, byHand);
        assert.equal(await other.$eval("#link-status", (p) => p.textContent),
                     byHand ? "Przeglądarka nie udostępniła zamówienia." : "", mode);
        if (byHand) assert.equal(await other.$eval("#link-field", (input) => input.value), link, mode);
        await other.close();
      }
    });

    test("an order too large for a link is neither copied nor shared, and says so", async () => {
      const page = await openPage(address, { prepare: () => {
        window.shared = [];
        Object.defineProperty(Navigator.prototype, "share", { configurable: true,
                                                              value: async (data) => { window.shared.push(data.url); } });
      } });
      await page.evaluate(() => navigator.clipboard.writeText("przed"));
      await pickProduct(page, 1, 17); // three threshold fields
      // Pasted: 12 000 letters, each written in the link as two escapes.
      await page.$eval("#threshold-1-1", (input) => {
        input.value = "ż".repeat(12000);
        input.dispatchEvent(new Event("input", { bubbles: true }));
      });
      await page.click("#copy-link");
      assert.equal(await shownText(page, "#link-status"),
                   "Zamówienie jest za duże na link (ponad 64 KB); link nie został skopiowany.");
      assert.equal(await readClipboard(page), "przed");
      await page.click("#share-link");
      assert.equal(await shownText(page, "#link-status"),
                   "Zamówienie jest za duże na link (ponad 64 KB); nie zostało udostępnione.");
      assert.deepEqual(await page.evaluate(() => window.shared), []);
      assert.equal(await page.$eval("#link-by-hand", (e) => e.hidden), true);
      await page.close();
    });

    test("a link of another price list opens with today's prices and says so", async () => {
      const link = address + fragmentOf(nativeLink("worked-example")).replace(`~${todaysPriceList}~`, "~01.2020~");
      for (const width of [360, 1280]) {
        const page = await openPage(link, { width, height: 800 });
        assert.equal(await shownText(page, "#link-message"),
                     `Zamówienie z linku złożono według cennika 01.2020; ceny są teraz według obecnego cennika ${todaysPriceList}.`);
        assert.equal(await page.$eval("#link-message", (p) => p.classList.contains("refused")), false);
        await page.screenshot({ path: path.join(shots, `${name}-${width}-link-other-price-list.png`) });
        if (width === 1280) {
          await checkDocument(page, "worked-example", "another price list");
          assert.deepEqual(await axeViolations(page, axeSource), [], "axe-core, the notice");
        }
        await page.close();
      }
    });

    test("a bad link says why and opens an empty order; opened over an order, leaves it as it was", async () => {
      const fresh = await openPage(address);
      const empty = await orderState(fresh);
      await fresh.close();
      const worked = fragmentOf(nativeLink("worked-example"));
      const bad = [
        ["a quantity of 101", "#k1~07.2023~~~pkz2..101", "w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100"],
        ["not a link of ours", "#zamowienie", "to nie jest link zamówienia KWARO"],
        ["a later version", worked.replace("#k1", "#k2"),
         "link zapisała nowsza wersja programu (zapis „k2”); potrzebna jest nowsza wersja"],
        ["cut short", worked.slice(0, worked.indexOf("1210") + 2), "w wierszu 2 zapis jest uszkodzony"],
        ["a product the catalogue has not", worked.replace("pkz6", "pkz66"),
         `w wierszu 2 jest produkt „pkz66”, którego nie ma w cenniku ${todaysPriceList}`],
        ["a broken escape", "#k1~07.2023~~~ptc..1.13%G0",
         "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"],
        ["over 64 KB", worked + "~pkz2".repeat(14000), "link jest dłuższy niż 64 KB"],
      ];
      for (const [k, [what, fragment, reason]] of bad.entries()) {
        // The first two looked at, on a phone and on a desktop.
        const width = k === 0 ? 360 : 1280;
        const page = await openPage(address + fragment, { width, height: 800 });
        assert.equal(await shownText(page, "#link-message"), refusalStart + reason + "." + refusalEnd, what);
        assert.equal(await page.$eval("#link-message", (p) => p.classList.contains("refused")), true, what);
        assert.deepEqual(await orderState(page), empty, what);
        if (k < 2) {
          await page.screenshot({ path: path.join(shots, `${name}-${width}-link-refused.png`) });
          assert.deepEqual(await axeViolations(page, axeSource), [], "axe-core, a refused link");
        }
        assert.deepEqual(page.errors, [], what);
        await page.close();
      }

      // A link opened over an order in the same tab: a bad one leaves the
      // order as it was, a good one takes its place and clears the message.
      const page = await openPage(address + worked);
      const workedState = await orderState(page);
      const messageIs = (text) => page.waitForFunction(
        (wanted) => (document.getElementById("link-message")?.textContent ?? "") === wanted, {}, text);
      await page.evaluate(() => { location.hash = "#k1~07.2023~~~pkz2..0"; });
      await messageIs(`${refusalStart}w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100.${refusalEnd}`);
      assert.deepEqual(await orderState(page), workedState);
      await page.evaluate((fragment) => { location.hash = fragment; }, fragmentOf(nativeLink("typed-over")));
      await messageIs("");
      const typedOver = await orderState(page);
      assert.deepEqual(typedOver.lines.map((line) => line.product), ["Wiązka PTC-9 (wg dokumentacji, 3-progi-9xPTC)", "PKZ 6"]);
      assert.equal(typedOver.total, "do uzgodnienia, ok. 9 000 zł");
      await checkDocument(page, "typed-over", "a link opened over an order");
      await page.close();
    });

    test("no order reached the server, no error in the console", () => {
      assert.deepEqual([...new Set(served)], ["/kalkulator/"], "the server was asked for");
      assert.deepEqual(consoleErrors, [], "errors in the console");
    });
  });
}
