// The order's link through the core's module, as the page will use it:
// the worked example's link, the same as the program writes, and its steps
// replayed through the page's own Order calls to the same document bytes.
//
//   node --test tests/web/link-api.test.mjs   with KWARO_CORE_MODULE (the
//   built kwaro_core.js)
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const core = await require(process.env.KWARO_CORE_MODULE)();
const page = "http://www.kwaro.pl/kalkulator/";

function workedExample() {
  const order = new core.Order();
  order.chooseProduct(1, 0); // PKZ 2
  order.typeQuantity(1, "2");
  order.addLine();
  order.chooseProduct(2, 2); // PKZ 6
  order.clickOption(2, 0, 0);
  order.clickOption(2, 1, 0);
  order.addLine();
  order.chooseProduct(3, 15); // Czujnik PTC
  order.clickOption(3, 1, 0);
  order.clickOption(3, 1, 1);
  order.typeThreshold(3, 1, "130");
  order.typeQuantity(3, "3");
  order.typeDeliveryDate("15.09.2023");
  return order;
}

// What the page does with the steps: each is a call of its Order.
function opened(reading) {
  const order = new core.Order();
  for (const step of reading.steps) {
    if (step.kind === "addLine") order.addLine();
    else if (step.kind === "chooseProduct") order.chooseProduct(step.line, step.product);
    else if (step.kind === "clickOption") order.clickOption(step.line, step.group, step.position);
    else if (step.kind === "typeThreshold") order.typeThreshold(step.line, step.field, step.text);
    else if (step.kind === "typeQuantity") order.typeQuantity(step.line, step.text);
    else if (step.kind === "typeDeliveryDate") order.typeDeliveryDate(step.text);
    else if (step.kind === "typeTotal") order.typeTotal(step.text);
    else assert.fail(`unknown step ${step.kind}`);
  }
  return order;
}

test("the worked example's link opens to the same document in both encodings", () => {
  const order = workedExample();
  const link = core.orderLink(page, order);
  const priceList = core.texts().title.trim().split(" ").pop();
  assert.equal(
    link,
    `${page}#k1~${priceList}~15092023~~pkz2..2~pkz6.1210~ptc.0025.3.130`,
  );
  const reading = core.readOrderLink(link);
  assert.equal(reading.refusal, "");
  assert.equal(reading.notice, "");
  const copy = opened(reading);
  assert.equal(core.orderLink(page, copy), link);
  assert.equal(copy.total(), "4144,00");
  for (const encoding of ["utf-8", "windows-1250"])
    assert.deepEqual(copy.documentBytes(encoding), order.documentBytes(encoding), encoding);
  order.delete();
  copy.delete();
});

test("a typed total, Unicode thresholds and a part of a date come back", () => {
  const order = new core.Order();
  order.chooseProduct(1, 17); // Wiązka PTC-9
  order.typeThreshold(1, 1, "≥120 °C");
  order.typeThreshold(1, 3, "zażółć ~.%#&=");
  order.typeDeliveryDate("1.9.2023");
  order.typeTotal("do uzgodnienia");
  const link = core.orderLink(page, order);
  assert.match(link.slice(page.length), /^#[A-Za-z0-9._~%-]*$/);
  const copy = opened(core.readOrderLink(link));
  assert.equal(copy.deliveryDate(), "1_.9_.2023");
  assert.equal(copy.total(), "do uzgodnienia");
  assert.deepEqual(copy.documentBytes("utf-8"), order.documentBytes("utf-8"));
  order.delete();
  copy.delete();
});

test("a bad link is refused with its message and no steps", () => {
  const reading = core.readOrderLink(`${page}#k1~07.2023~~~pkz2..101`);
  assert.equal(
    reading.refusal,
    "Nie można otworzyć zamówienia z linku: w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100. " +
      "Zamówienie pozostaje bez zmian.",
  );
  assert.equal(reading.steps.length, 0);
  assert.equal(core.linkTexts().copyLink, "Kopiuj link");
});
