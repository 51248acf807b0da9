// The core's module as the page uses it, under Node.js: every product at its
// set-up state, the click scripts of the option rules and the worked
// example's document, byte for byte, from the tables and the document the
// native tests hold (written out by write_web_expectations).
//
//   node --test tests/web/core-api.test.mjs   with KWARO_CORE_MODULE (the
//   built kwaro_core.js) and KWARO_WEB_EXPECTATIONS (the written folder)
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import path from "node:path";

const require = createRequire(import.meta.url);
const expectations = process.env.KWARO_WEB_EXPECTATIONS;
const expected = JSON.parse(readFileSync(path.join(expectations, "expectations.json"), "utf8"));
const core = await require(process.env.KWARO_CORE_MODULE)();

const flags = (items, key) => items.map((item) => (item[key] ? "1" : "0")).join("");

test("every product at its set-up state is priced as in the window", () => {
  for (const row of expected.setupPrices) {
    const order = new core.Order();
    order.chooseProduct(1, row.product);
    assert.equal(order.line(1).priceText, row.priceAtOne, `product ${row.product}`);
    assert.equal(order.typeQuantity(1, row.quantity), "");
    assert.equal(order.line(1).priceText, row.priceAtQuantity, `product ${row.product}`);
    assert.equal(order.total(), row.priceAtQuantity);
    order.delete();
  }
});

test("option clicks follow the rules", () => {
  for (const script of expected.clickScripts) {
    const order = new core.Order();
    order.chooseProduct(1, script.product);
    const items = () => order.line(1).groups[script.group].items;
    assert.equal(flags(items(), "ticked"), script.startTicked, script.name);
    assert.equal(flags(items(), "enabled"), script.startEnabled, script.name);
    script.steps.forEach((step, k) => {
      order.clickOption(1, script.group, step.click);
      assert.equal(flags(items(), "ticked"), step.ticked, `${script.name}, click ${k + 1}`);
      assert.equal(flags(items(), "enabled"), step.enabled, `${script.name}, click ${k + 1}`);
    });
    order.delete();
  }
});

test("the worked example writes the window's document in both encodings", () => {
  const order = new core.Order();
  order.chooseProduct(1, 0); // PKZ 2
  order.typeQuantity(1, "2");
  order.addLine();
  order.chooseProduct(2, 2); // PKZ 6
  order.clickOption(2, 0, 0); // RS-232
  order.clickOption(2, 1, 0); // DMV 6a
  order.addLine();
  order.chooseProduct(3, 15); // Czujnik PTC
  order.clickOption(3, 1, 0); // no cable off,
  order.clickOption(3, 1, 1); // 1 m on
  order.typeThreshold(3, 1, "130");
  order.typeQuantity(3, "3");
  order.typeDeliveryDate("15092023");
  assert.equal(order.total(), "4144,00");
  for (const encoding of ["utf-8", "windows-1250"]) {
    const bytes = Buffer.from(order.documentBytes(encoding));
    const file = readFileSync(path.join(expectations, `worked-example.${encoding}.txt`));
    assert.ok(bytes.equals(file), `${encoding}:\n${bytes.toString("latin1")}`);
  }
  const shown = order.documentLines().join("\r\n") + "\r\n";
  assert.equal(shown, readFileSync(path.join(expectations, "worked-example.utf-8.txt"), "utf8"));
  order.delete();
});

test("the texts, the menu and a refused quantity come from the core", () => {
  const texts = core.texts();
  assert.equal(texts.title, " KWARO - Program cennikowy 07.2023");
  assert.equal(texts.controls.addLine.name, "Dodaj pozycję");
  assert.equal(core.products().length, 33);
  const menu = core.documentationMenu();
  assert.equal(menu.entries.length, 36);
  assert.equal(menu.entries[0].address, "http://www.kwaro.pl/pdf/cennik.pdf");
  assert.equal(menu.entries.filter((entry) => entry.address === "").length, 5);
  assert.equal(menu.contact.address, "http://www.kwaro.pl/kon.html");

  const order = new core.Order();
  order.chooseProduct(1, 0);
  assert.equal(order.line(1).controls.quantity.name, "Ilość sztuk, pozycja 1");
  for (const typed of ["", "abc", "0", "101", "2,5"])
    assert.equal(order.typeQuantity(1, typed), "Ilość sztuk to liczba całkowita od 1 do 100.");
  assert.equal(order.line(1).priceText, "810,00");
  assert.equal(order.removeLastLine(), false);
  // Lines and products that do not exist change nothing and end nothing.
  order.chooseProduct(2, 0);
  order.chooseProduct(1, 33);
  order.clickOption(0, 0, 0);
  assert.equal(order.typeQuantity(5, "7"), "");
  order.typeThreshold(1, 4, "x");
  assert.equal(order.line(2), null);
  assert.equal(order.line(1).priceText, "810,00");
  order.delete();
});
