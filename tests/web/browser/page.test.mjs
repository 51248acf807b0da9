// The web page in Debian's Chromium (headless) and Firefox ESR, driven by
// puppeteer-core: the worked example composed with the mouse and with the
// keyboard alone, the downloaded document against the program's in both
// encodings, a phone's screen, axe-core's checks, and the page opened from
// disk; line 1 at load, the delivery date box under the keys the window's
// field is held to, and a console free of errors over http and from disk;
// the first screen the page's HTML holds, held to the form the script
// builds, before and after the core is ready (held back by the test), with
// a product chosen before it, and with a core that cannot start.
// Screenshots of both widths go to KWARO_WEB_SHOTS.
//
//   node --test tests/web/browser/page.test.mjs
//
// with KWARO_WEB_PAGE (the built page), KWARO_WEB_EXPECTATIONS (the folder
// write_web_expectations wrote) and KWARO_WEB_BROWSERS ("chromium firefox",
// the default). The page is served on 127.0.0.1 by the test itself; every
// request the page makes, and every one the server gets, is recorded, and
// only the page itself may be one.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, mkdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import puppeteer from "puppeteer-core";
import * as harness from "./harness.mjs";

const require = createRequire(import.meta.url);
const pagePath = process.env.KWARO_WEB_PAGE;
const expectations = process.env.KWARO_WEB_EXPECTATIONS;
const shots = process.env.KWARO_WEB_SHOTS || mkdtempSync(path.join(tmpdir(), "kwaro-web-shots-"));
const { browserNames: browsers, launchers, serve, retype } = harness;
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const expectedDocument = (encoding) =>
  readFileSync(path.join(expectations, `worked-example.${encoding}.txt`));

for (const name of browsers) {
  describe(name, () => {
    let server, browser, work, downloads, address;
    const requests = [];
    const served = []; // what the server was asked for, the browser's own requests too
    const consoleErrors = [];

    before(async () => {
      server = await serve(pagePath, served);
      address = `http://127.0.0.1:${server.address().port}/kalkulator/`;
      work = mkdtempSync(path.join(tmpdir(), `kwaro-web-${name}-`));
      downloads = path.join(work, "downloads");
      mkdirSync(downloads);
      browser = await puppeteer.launch(launchers[name](path.join(work, "profile"), downloads));
    });

    after(async () => {
      await browser?.close();
      server?.close();
      rmSync(work, { recursive: true, force: true });
    });

    // A fresh tab on the page, every request it makes recorded.
    async function openPage(width, height, url = address) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      page.on("request", (request) => requests.push(request.url()));
      page.errors = [];
      const noteError = (text) => { page.errors.push(text); consoleErrors.push(`${url}: ${text}`); };
      page.on("console", (message) => { if (message.type() === "error") noteError(message.text()); });
      page.on("pageerror", (error) => noteError(String(error)));
      await page.goto(url, { waitUntil: "load" });
      await page.waitForSelector("body[data-ready=true]");
      await page.bringToFront();
      return page;
    }

    const value = (page, selector) => page.$eval(selector, (control) => control.value);

    // A product chosen with the mouse: the selector opened, the entry clicked.
    async function pickProduct(page, line, index) {
      await harness.pickProduct(page, line, index);
      assert.equal(await chosenProduct(page, line), String(index));
    }
    const chosenProduct = (page, line) => page.$eval(`#product-${line}`, (box) => box.dataset.value);

    // Text pasted into the focused control, its selection kept. Firefox gives
    // a made-up paste event no text, so there the text is copied from a box
    // of the test's own and pasted with the keys; Chromium takes no keys for
    // the clipboard from the test, so there the paste event carries it.
    async function paste(page, selector, text) {
      if (name === "chromium") {
        await page.$eval(selector, (input, pasted) => {
          const data = new DataTransfer();
          data.setData("text/plain", pasted);
          input.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
        }, text);
        return;
      }
      const selection = await page.$eval(selector, (input, copied) => {
        const source = document.createElement("textarea");
        source.id = "test-clipboard-source";
        source.value = copied;
        document.body.append(source);
        return [input.selectionStart, input.selectionEnd];
      }, text);
      await page.focus("#test-clipboard-source");
      await retype(page, "");
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyC");
      await page.keyboard.up("Control");
      await page.$eval(selector, (input, [start, end]) => {
        document.getElementById("test-clipboard-source").remove();
        input.focus();
        input.setSelectionRange(start, end);
      }, selection);
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyV");
      await page.keyboard.up("Control");
    }

    async function checkNoViolations(page, when) {
      assert.deepEqual(await harness.axeViolations(page, axeSource), [], `axe-core, ${when}`);
    }

    // The file the page offers, as the browser saves it.
    const downloadDocument = (page, encoding) => harness.downloadDocument(name, page, downloads, encoding);

    async function checkWorkedExampleDocument(page, how) {
      assert.equal(await value(page, "#total"), "4144,00", how);
      const shown = await page.$eval("#document-text", (pre) => pre.textContent);
      assert.equal(shown.replaceAll("\n", "\r\n") + "\r\n", expectedDocument("utf-8").toString("utf8"), how);
      for (const encoding of ["utf-8", "windows-1250"]) {
        const bytes = await downloadDocument(page, encoding);
        assert.ok(bytes.equals(expectedDocument(encoding)), `${how}, ${encoding}:\n${bytes.toString("latin1")}`);
      }
    }

    test("the worked example composed with the mouse", async () => {
      const page = await openPage(1280, 900);
      await pickProduct(page, 1, 0); // PKZ 2
      await page.click("#quantity-1");
      await retype(page, "2");
      assert.equal(await value(page, "#price-1"), "1620,00");
      // A refused quantity says so and changes nothing; leaving the box
      // puts the line's quantity back.
      await page.click("#quantity-1");
      await retype(page, "abc");
      assert.match(await page.$eval("#quantity-message-1", (p) => p.textContent), /od 1 do 100/);
      assert.equal(await value(page, "#price-1"), "1620,00");
      assert.equal(await value(page, "#total"), "1620,00");
      await page.click("#delivery-date");
      assert.equal(await value(page, "#quantity-1"), "2");
      assert.equal(await page.$eval("#quantity-message-1", (p) => p.textContent), "");
      await page.click("button[aria-label='Dodaj pozycję']");
      await pickProduct(page, 2, 2); // PKZ 6
      await page.click("label[for=option-2-0-0]"); // RS-232
      assert.equal(await page.$eval("#option-2-0-1", (box) => box.disabled), true, "4-20mA is disabled");
      await page.click("#option-2-1-0"); // DMV 6a
      await page.click("button[aria-label='Dodaj pozycję']");
      await pickProduct(page, 3, 15); // Czujnik PTC
      await page.click("#option-3-1-0"); // no cable off, then 1 m on
      await page.click("#option-3-1-1");
      await page.click("#threshold-3-1");
      await page.keyboard.type("130");
      await page.click("#quantity-3");
      await retype(page, "3");
      await page.click("#delivery-date");
      await page.keyboard.type("15.09.2023");
      await checkNoViolations(page, "the composed order");
      await page.screenshot({ path: path.join(shots, `${name}-1280-order.png`), fullPage: true });
      await page.click("#generate");
      await checkWorkedExampleDocument(page, "by mouse");
      await page.screenshot({ path: path.join(shots, `${name}-1280-document.png`), fullPage: true });
      await checkNoViolations(page, "the document shown");
      if (name === "chromium") {
        // Printed, the page is the document alone.
        await page.emulateMediaType("print");
        const printed = await page.$$eval("body *", (all) =>
          all.filter((e) => e.checkVisibility() && !e.closest("#document-text")).map((e) => e.id || e.tagName));
        assert.deepEqual(printed, ["document"], "what a printout shows besides the document's text");
        await page.emulateMediaType(null);
      }

      // "-" takes the last line, and the total follows.
      await page.click("button[aria-label='Usuń ostatnią pozycję']");
      assert.equal(await page.$$eval("section.line", (lines) => lines.length), 2);
      assert.equal(await value(page, "#total"), "3979,00");
      await page.close();
    });

    test("the worked example composed with the keyboard alone", async () => {
      const page = await openPage(1280, 900);
      const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.getAttribute("aria-label"));
      // Tab, or Shift+Tab for a control further up, until the control has
      // the keyboard, as a user does.
      // The control is waited for first, as a user waits to see it, so a
      // key press that added no line fails here, naming the control.
      async function tabTo(id) {
        const find = (wanted) => document.getElementById(wanted) || document.querySelector(`[aria-label="${wanted}"]`);
        await page.waitForFunction(find, { timeout: 10000 }, id).catch(() => assert.fail(`no control ${id} shown`));
        const before = await page.evaluate((wanted) => {
          const target = document.getElementById(wanted) || document.querySelector(`[aria-label="${wanted}"]`);
          const active = document.activeElement;
          return !!(active && active !== document.body &&
                    (target.compareDocumentPosition(active) & Node.DOCUMENT_POSITION_FOLLOWING));
        }, id);
        for (let presses = 0; (await focused()) !== id; presses++) {
          assert.ok(presses < 60, `Tab never reached ${id}`);
          if (before) await page.keyboard.down("Shift");
          await page.keyboard.press("Tab");
          if (before) await page.keyboard.up("Shift");
        }
      }
      async function chooseProduct(line, index) {
        await tabTo(`product-${line}`);
        // Down opens the list at its first entry; Enter chooses.
        for (let k = 0; k <= index; k++) await page.keyboard.press("ArrowDown");
        await page.keyboard.press("Enter");
        assert.equal(await chosenProduct(page, line), String(index));
      }
      await chooseProduct(1, 0);
      await tabTo("quantity-1");
      await retype(page, "2");
      await tabTo("Dodaj pozycję");
      await page.keyboard.press("Enter");
      await chooseProduct(2, 2);
      await tabTo("option-2-0-0");
      await page.keyboard.press(" ");
      await tabTo("option-2-1-0");
      await page.keyboard.press(" ");
      await tabTo("Dodaj pozycję");
      await page.keyboard.press(" ");
      await chooseProduct(3, 15);
      await tabTo("option-3-1-0");
      await page.keyboard.press(" ");
      await tabTo("option-3-1-1");
      await page.keyboard.press(" ");
      await tabTo("threshold-3-1");
      await page.keyboard.type("130");
      await tabTo("quantity-3");
      await page.keyboard.press("ArrowUp");
      await page.keyboard.press("ArrowUp");
      await tabTo("delivery-date");
      // Reached with Tab, the box has its caret at the start, nothing selected.
      assert.deepEqual(await page.$eval("#delivery-date", (box) => [box.selectionStart, box.selectionEnd]), [0, 0]);
      await page.keyboard.type("15092023");
      await tabTo("generate");
      await page.keyboard.press("Enter");
      assert.equal(await focused(), "document-heading");
      await checkWorkedExampleDocument(page, "by keyboard");

      // The menu opens, its links reach the maker's pages in a new tab,
      // and Escape closes it.
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.focus("button.menu-button");
      await page.keyboard.press("Enter");
      const links = await page.$$eval("#menu-entries a", (anchors) =>
        anchors.map((a) => [a.textContent, a.href, a.target]));
      assert.equal(await page.$$eval("#menu-entries li", (items) => items.length), 36);
      assert.deepEqual(links[0], ["#Cennik#", "http://www.kwaro.pl/pdf/cennik.pdf", "_blank"]);
      await page.keyboard.press("Tab");
      await page.keyboard.press("Escape");
      assert.equal(await page.$eval("#menu-entries", (list) => list.hidden), true);
      await page.close();
    });

    test("the same product chosen again resets the line's options, as in the window", async () => {
      const page = await openPage(1280, 900);
      const price = () => value(page, "#price-1");
      const dmv6a = () => page.$eval("#option-1-1-0", (box) => box.checked);
      await pickProduct(page, 1, 2); // PKZ 6
      await page.click("#quantity-1");
      await retype(page, "10");
      await page.click("#option-1-1-0"); // DMV 6a
      assert.equal(await price(), "22900,00");
      await pickProduct(page, 1, 2); // PKZ 6 again, with the mouse
      assert.equal(await dmv6a(), false);
      assert.equal(await price(), "19800,00");
      assert.equal(await value(page, "#total"), "19800,00");
      assert.equal(await value(page, "#quantity-1"), "10");
      // Again with the keyboard: the list opens at the chosen entry.
      await page.click("#option-1-1-0");
      assert.equal(await price(), "22900,00");
      await page.focus("#product-1");
      await page.keyboard.press("ArrowDown");
      assert.equal(await page.$eval("#product-1", (box) => box.getAttribute("aria-activedescendant")),
                   "product-1-option-2");
      await checkNoViolations(page, "the product list open");
      await page.keyboard.press("Enter");
      assert.equal(await page.$eval("#product-1", (box) => box.getAttribute("aria-expanded")), "false");
      assert.equal(await dmv6a(), false);
      assert.equal(await price(), "19800,00");
      // Escape closes the list and chooses nothing.
      await page.click("#option-1-1-0");
      await page.focus("#product-1");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Escape");
      assert.equal(await chosenProduct(page, 1), "2");
      assert.equal(await price(), "22900,00");
      // Letters find an entry: "c" the first sensor.
      await page.keyboard.press("c");
      const found = await page.$eval("#product-1", (box) => document.getElementById(box.getAttribute("aria-activedescendant")).textContent);
      assert.match(found, /^C/i);
      await page.keyboard.press("Escape");
      assert.equal(await page.$eval("#product-1", (box) => box.textContent), "PKZ 6");
      await page.close();
    });

    test("a phone's screen: no sideways scrolling, every control reachable", async () => {
      const page = await openPage(360, 640);
      await pickProduct(page, 1, 4); // PKZ 12W: three outputs, three markers
      await page.click("button[aria-label='Dodaj pozycję']");
      await pickProduct(page, 2, 17); // three thresholds
      await page.click("#generate");
      await page.screenshot({ path: path.join(shots, `${name}-360.png`), fullPage: true });
      const widths = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth, view: document.documentElement.clientWidth }));
      assert.ok(widths.page <= widths.view, `the page is ${widths.page} px wide on a ${widths.view} px screen`);
      const outside = await page.$$eval("button, input, select, [role=combobox], a, summary", (controls) =>
        controls.filter((c) => c.offsetParent !== null)
          .filter((c) => { const box = c.getBoundingClientRect(); return box.left < 0 || box.right > 360; })
          .map((c) => c.id || c.textContent));
      assert.deepEqual(outside, [], "controls beyond the screen's edge");
      // Every control the page shows takes the keyboard in turn.
      const reachable = new Set();
      await page.click("#title");
      for (let presses = 0; presses < 80; presses++) {
        await page.keyboard.press("Tab");
        reachable.add(await page.evaluate(() => {
          const e = document.activeElement;
          return e ? e.id || e.getAttribute("aria-label") || e.textContent : "";
        }));
      }
      const controls = await page.$$eval("button, input, select, [role=combobox], a[href], summary", (all) =>
        all.filter((c) => c.offsetParent !== null && !c.disabled)
          .map((c) => c.id || c.getAttribute("aria-label") || c.textContent));
      assert.deepEqual(controls.filter((c) => !reachable.has(c)), [], "controls Tab never reached");
      await checkNoViolations(page, "at 360 px");
      await page.close();
    });

    test("opened from disk, the page works the same", async () => {
      const page = await openPage(1024, 768, `file://${path.resolve(pagePath)}`);
      await pickProduct(page, 1, 2);
      await page.click("#option-1-0-1");
      assert.equal(await value(page, "#price-1"), "2120,00");
      await page.click("#generate");
      assert.match(await page.$eval("#document-text", (pre) => pre.textContent), /PKZ 6/);
      await page.close();
    });

    test("line 1 at load as the window's, the page's own icon, no error in the console", async () => {
      for (const url of [address, `file://${path.resolve(pagePath)}`]) {
        const page = await openPage(1280, 900, url);
        const captions = await page.$$eval(".line .options-box .box-caption", (all) => all.map((h) => h.textContent));
        assert.deepEqual(captions, ["Opcje dodatkowe"], url);
        // The icon is the page's own, and the window's mark: drawn 32 x 32,
        // it matches the window's drawing but for the edges' smoothing.
        const mark = readFileSync(path.join(expectations, "mark-32.png")).toString("base64");
        const difference = await page.evaluate(async (png) => {
          const draw = async (source) => {
            const picture = new Image();
            picture.src = source;
            await picture.decode();
            const canvas = document.createElement("canvas");
            canvas.width = canvas.height = 32;
            const context = canvas.getContext("2d");
            context.drawImage(picture, 0, 0, 32, 32);
            return context.getImageData(0, 0, 32, 32).data;
          };
          const icon = document.querySelector("link[rel=icon]").href;
          if (!icon.startsWith("data:image/svg+xml,")) return { icon };
          const [drawn, windows] = [await draw(icon), await draw("data:image/png;base64," + png)];
          let sum = 0;
          for (let k = 0; k < drawn.length; k++) sum += Math.abs(drawn[k] - windows[k]);
          return { icon: "data", mean: sum / drawn.length };
        }, mark);
        assert.equal(difference.icon, "data", url);
        assert.ok(difference.mean < 4, `${url}: the icon differs from the window's mark by ${difference.mean} a channel`);
        assert.deepEqual(page.errors, [], url);
        await page.close();
      }
    });

    test("the delivery date box answers keys as the window's field", async () => {
      const page = await openPage(1280, 900);
      const { dateKeystrokes } = JSON.parse(readFileSync(path.join(expectations, "expectations.json"), "utf8"));
      const box = () => page.$eval("#delivery-date", (input) =>
        ({ shows: input.value, start: input.selectionStart, end: input.selectionEnd }));
      const printed = new Set(["typed over after Home", "a whole date typed over after Home", "Backspace in the middle",
                               "pasted as digits", "more than eight digits typed"]);
      const named = { Home: "Home", End: "End", Left: "ArrowLeft", Right: "ArrowRight", Backspace: "Backspace",
                      Delete: "Delete" };
      for (const row of dateKeystrokes) {
        // A blank box, the caret at its start.
        await page.click("#delivery-date");
        await retype(page, "");
        await page.keyboard.press("Backspace");
        assert.deepEqual(await box(), { shows: "__.__.____", start: 0, end: 0 }, `${row.name}: blanked`);
        for (const [, name, pasted, character] of row.keys.matchAll(/\{(\w+)(?::([^}]*))?\}|(.)/g)) {
          if (character !== undefined) await page.keyboard.type(character);
          else if (name === "SelectAll") await retype(page, "");
          else if (name === "Paste") await paste(page, "#delivery-date", pasted);
          else await page.keyboard.press(named[name]);
        }
        assert.deepEqual(await box(), { shows: row.shows, start: row.caret, end: row.caret }, row.name);
        const message = await page.$eval("#delivery-date-message", (p) => p.textContent);
        assert.equal(message !== "", row.name.startsWith("more than eight"), `${row.name}: "${message}"`);
        if (printed.has(row.name)) {
          await page.click("#generate");
          const lines = (await page.$eval("#document-text", (pre) => pre.textContent)).split("\n");
          const line1 = lines.find((line) => line.startsWith("1\t"));
          assert.ok(line1.endsWith("\t\t" + row.shows.replaceAll("_", " ")), `${row.name}: ${JSON.stringify(line1)}`);
        }
      }
      await checkNoViolations(page, "the date box filled");
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    // ---- The first screen: the form the page's HTML holds at load.

    // The page as built in variants of its own, opened from disk: without
    // its scripts (as with JavaScript off), and without its first screen (as
    // the script builds the form when the HTML holds none).
    const variant = (file, pattern, least, replacement) => {
      const html = readFileSync(pagePath, "utf8");
      assert.ok((html.match(pattern)?.length ?? 0) >= least, `${file}: nothing to take out`);
      const changed = path.join(work, file);
      writeFileSync(changed, html.replace(pattern, replacement));
      return `file://${changed}`;
    };
    // The early script in the head, and the two it runs after the first paint.
    const withoutScripts = () => variant("without-scripts.html",
      /<script(?: type="text\/x-kwaro-after-first-paint")?>[\s\S]*?<\/script>/g, 3, "");
    // The first screen's elements are written each on its template's line.
    const withoutFirstScreen = () => variant("without-first-screen.html",
      /^(\s*<(nav|div)\b[^>]*\bid="(menu|lines|line-buttons|total-box|date-box)"[^>]*>).+(<\/\2>)$/gm, 5, "$1$4");

    // A tab whose core is held back until the test lets it go
    // (kwaroReleaseCore), or whose core fails to start: the factory the
    // page's script calls is wrapped before any of the page's scripts run.
    async function openWithCore(how, width, height, url, beforeScripts = null) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      page.on("request", (request) => requests.push(request.url()));
      page.errors = [];
      page.on("console", (message) => { if (message.type() === "error") page.errors.push(message.text()); });
      page.on("pageerror", (error) => page.errors.push(String(error)));
      await page.evaluateOnNewDocument((failing) => {
        let factory;
        const released = new Promise((resolve) => { window.kwaroReleaseCore = resolve; });
        // The factory as it stands when it is read, its options passed on:
        // the page's own factory wraps the module's, so both are held here
        // in turn, and each must call the one it wrapped.
        Object.defineProperty(window, "KwaroCore", {
          configurable: true,
          get: () => {
            const made = factory;
            return made && ((...options) =>
              (failing ? Promise.reject(new Error("no WebAssembly")) : released.then(() => made(...options))));
          },
          set: (made) => { factory = made; },
        });
      }, how === "failing");
      if (beforeScripts) await page.evaluateOnNewDocument(beforeScripts);
      await page.goto(url, { waitUntil: "load" });
      await page.bringToFront();
      return page;
    }
    const releaseCore = async (page) => {
      await page.evaluate(() => window.kwaroReleaseCore());
      await page.waitForSelector("body[data-ready=true]");
    };

    // The form's elements as the browser holds them, in document order: each
    // one's tag and attributes (the first screen's marks left out: data-waiting
    // and the attributes it names), its own text, the value or tick of a box,
    // and, apart, where it stands on the screen.
    const formState = (page) => page.evaluate(() => {
      const roots = ["brand", "title", "menu", "lines", "line-buttons", "total-box", "date-box"];
      const elements = [];
      const boxes = [];
      for (const root of roots.map((id) => document.getElementById(id))) {
        for (const e of [root, ...root.querySelectorAll("*")]) {
          const marks = ["data-waiting", ...(e.getAttribute("data-waiting") || "").split(" ")];
          const attributes = [...e.attributes].filter((a) => !marks.includes(a.name)).map((a) => `${a.name}="${a.value}"`);
          const text = [...e.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join("");
          const state = e instanceof HTMLInputElement ? (e.type === "checkbox" ? e.checked : e.value) : "";
          elements.push(`<${e.tagName.toLowerCase()} ${attributes.sort().join(" ")}>${text} ${state}`);
          const box = e.getBoundingClientRect();
          boxes.push(`${e.id || e.tagName} ${[box.x, box.y, box.width, box.height].map(Math.round).join(",")}`);
        }
      }
      return { elements, boxes, title: document.title };
    });
    // The controls of the masthead and the form, with what says whether they work.
    const controls = (page) => page.$$eval("header :is(button, input, [role=combobox]), main :is(button, input, [role=combobox])",
      (all) => all.map((c) => `${c.id || c.getAttribute("aria-label") || c.textContent}:` +
        `${c.getAttribute("aria-disabled") === "true" ? " aria-disabled" : ""}${c.readOnly ? " readonly" : ""}`));

    test("the first screen is the form the script builds, and it marks what does not work yet", async () => {
      // Taken over, the first screen is the form the script builds itself.
      const ready = await openPage(1280, 900);
      const taken = await formState(ready);
      assert.equal(await ready.$$eval("[data-waiting], [aria-disabled]", (all) => all.length), 0, "marks left");
      await ready.close();
      const built = await openPage(1280, 900, withoutFirstScreen());
      assert.deepEqual(await formState(built), taken, "the form built by the script alone");
      await built.close();

      // Without scripts the form is there, as the script builds it, with its
      // names; every control that needs the script says it does not work.
      const still = await browser.newPage();
      still.on("request", (request) => requests.push(request.url()));
      await still.setViewport({ width: 1280, height: 900 });
      await still.goto(withoutScripts(), { waitUntil: "load" });
      const first = await formState(still);
      assert.deepEqual(first.elements, taken.elements, "the first screen");
      assert.equal(first.title, taken.title);
      assert.deepEqual(first.boxes, taken.boxes, "where the first screen's elements stand");
      assert.deepEqual(await controls(still), [
        "Opis produktów: aria-disabled", "product-1: aria-disabled", "quantity-1: aria-disabled readonly",
        "price-1: readonly", "Dodaj pozycję: aria-disabled", "Usuń ostatnią pozycję: aria-disabled",
        "total: aria-disabled readonly", "delivery-date: aria-disabled readonly", "generate: aria-disabled", "copy-link: aria-disabled", "link-field: readonly"]);
      await checkNoViolations(still, "the first screen without scripts");
      await still.close();
    });

    test("before the core is ready: the product selector works, the rest says it does not yet", async () => {
      for (const [width, height] of [[1280, 900], [360, 640]]) {
        const page = await openWithCore("held", width, height, `file://${path.resolve(pagePath)}`);
        assert.deepEqual(await controls(page), [
          "Opis produktów:", "product-1:", "quantity-1: aria-disabled readonly", "price-1: readonly",
          "Dodaj pozycję: aria-disabled", "Usuń ostatnią pozycję: aria-disabled", "total: aria-disabled readonly",
          "delivery-date: aria-disabled readonly", "generate: aria-disabled", "copy-link: aria-disabled", "link-field: readonly"]);
        // Keys and clicks on what waits change nothing.
        await page.click("#quantity-1");
        await page.keyboard.type("5");
        await page.click("button[aria-label='Dodaj pozycję']");
        assert.equal(await value(page, "#quantity-1"), "1");
        assert.equal(await page.$$eval("section.line", (lines) => lines.length), 1);
        // The menu opens already: its links need no core.
        await page.click("button.menu-button");
        assert.equal(await page.$eval("#menu-entries", (list) => list.hidden), false);
        await page.click("#title");
        assert.equal(await page.$eval("#menu-entries", (list) => list.hidden), true);

        const before = await formState(page);
        const painted = await page.screenshot({ path: path.join(shots, `${name}-${width}-before-the-core.png`), fullPage: true });
        await releaseCore(page);
        const after = await formState(page);
        const repainted = await page.screenshot({ path: path.join(shots, `${name}-${width}-the-core-ready.png`), fullPage: true });
        assert.ok(Buffer.from(painted).equals(Buffer.from(repainted)), `${width} px: the screen changed at the take-over`);
        assert.deepEqual(after.boxes, before.boxes, `${width} px: the layout at the take-over`);
        assert.deepEqual(after.elements, before.elements, `${width} px: the elements at the take-over`);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    });

    test("a product chosen before the core is ready is the line's: at once, with the mouse, with the keys", async () => {
      // A click on the entry the moment it is read, before the page's
      // script is there: the selector still says it does not work.
      const atOnce = () => {
        const watcher = new MutationObserver(() => {
          const entry = document.getElementById("product-1-option-2");
          if (!entry) return;
          watcher.disconnect();
          window.kwaroClickedWhile = document.getElementById("product-1").getAttribute("aria-disabled");
          entry.click();
        });
        watcher.observe(document, { childList: true, subtree: true });
      };
      const clickEntry = (page) => page.$eval("#product-1-option-2", (entry) => entry.click());
      const choices = {
        "at once": null,
        mouse: (page) => pickProduct(page, 1, 2),
        keys: async (page) => {
          await page.focus("#product-1");
          for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "Enter"]) await page.keyboard.press(key);
        },
      };
      for (const [how, choose] of Object.entries(choices)) {
        // The form as the same choice once the core is ready leaves it.
        const direct = await openPage(1280, 900);
        await (choose || clickEntry)(direct); // PKZ 6
        const expected = await formState(direct);
        await direct.close();
        const page = await openWithCore("held", 1280, 900, address, choose ? null : atOnce);
        if (choose) await choose(page);
        else assert.equal(await page.evaluate(() => window.kwaroClickedWhile), "true", "clicked before the script");
        assert.equal(await page.$eval("#product-1", (box) => box.textContent), "PKZ 6", how);
        assert.equal(await value(page, "#price-1"), "0,00", `${how}: no price before the core`);
        await releaseCore(page);
        assert.equal(await value(page, "#price-1"), "1980,00", how);
        assert.equal(await value(page, "#total"), "1980,00", how);
        assert.deepEqual((await formState(page)).elements, expected.elements, how);
        if (how === "keys") assert.equal(await page.evaluate(() => document.activeElement.id), "product-1");
        // Taken over, the line works as one composed after the core.
        await page.click("#option-1-0-1");
        assert.equal(await value(page, "#price-1"), "2120,00", how);
        assert.deepEqual(page.errors, [], how);
        await page.close();
      }
    });

    test("a browser without DecompressionStream: the page says the calculator cannot start", async () => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => { delete globalThis.DecompressionStream; });
      await page.goto(`file://${path.resolve(pagePath)}`, { waitUntil: "load" });
      await page.waitForSelector("#core-failed:not([hidden])");
      assert.equal(await page.$eval("#core-failed", (p) => p.textContent), "Kalkulator nie mógł się uruchomić w tej przeglądarce.");
      assert.equal(await page.$("body[data-ready]"), null);
      await page.close();
    });

    test("a core that cannot start: the first screen stays, marked, and says so", async () => {
      const page = await openWithCore("failing", 1280, 900, `file://${path.resolve(pagePath)}`);
      await page.waitForSelector("#core-failed:not([hidden])");
      assert.equal(await page.$eval("#core-failed", (p) => p.textContent), "Kalkulator nie mógł się uruchomić w tej przeglądarce.");
      assert.deepEqual(await controls(page), [
        "Opis produktów:", "product-1: aria-disabled", "quantity-1: aria-disabled readonly", "price-1: readonly",
        "Dodaj pozycję: aria-disabled", "Usuń ostatnią pozycję: aria-disabled", "total: aria-disabled readonly",
        "delivery-date: aria-disabled readonly", "generate: aria-disabled", "copy-link: aria-disabled", "link-field: readonly"]);
      await page.click("#product-1");
      assert.equal(await page.$eval("#product-1-list", (list) => list.hidden), true, "the product list opened");
      assert.equal(await page.$("body[data-ready]"), null);
      await page.close();
    });

    test("nothing but the page itself was asked for", () => {
      assert.deepEqual(served.filter((url) => url !== "/kalkulator/"), [], "the server was asked for");
      assert.deepEqual(consoleErrors, [], "errors in the console");
      const own = (url) => url === address || url.startsWith("file://") || url.startsWith("blob:") ||
        url.startsWith("data:") || url === "about:blank";
      assert.deepEqual(requests.filter((url) => !own(url)), []);
      assert.ok(requests.length > 0);
    });
  });
}
