// Writes the order form's first screen into the page's template: the form
// as it stands at load, so that it paints before the core is ready. It is
// what the page's own script builds: the script is run here, under Node.js,
// with the core's module and a stand-in for the browser's document, and
// what it puts into the template's elements is written into them as HTML.
// So the texts are the core's and the markup the script's, each kept once.
//
//   node web/first_screen.mjs --template page/index.html --core kwaro_core.js
//                             --script page/calculator.js [--script ...]
//                             --output index-with-first-screen.html
//
// The scripts run in the order given, as the page runs them.
//
// Only the elements up to the end of <main> are written (the masthead and
// the order form); the document section stays hidden until an order is
// generated, and the script builds it at load as before. Every control
// written, which works only once the script has taken it over, is marked
// so: aria-disabled="true", readonly on a box that takes text, and
// data-waiting naming the attributes added, which the script removes.
//
// The stand-in knows only what the script does while it builds the form;
// anything else it is asked for fails the build, so that the first screen
// never silently differs from the form the script builds.
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { parseArgs } from "node:util";
import vm from "node:vm";

const { values: args } = parseArgs({
  options: Object.fromEntries(["template", "core", "script", "output"].map((name) =>
    [name, { type: "string", multiple: name === "script" }])),
});
for (const name of ["template", "core", "script", "output"]) {
  if (!args[name]) throw new Error(`--${name} is needed`);
}

const escapeText = (text) => text.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");
const escapeAttribute = (text) => escapeText(text).replaceAll('"', "&quot;");
const voidElements = new Set(["input", "img", "br", "hr", "meta", "link"]);

class StandInText {
  constructor(text) {
    this.text = String(text);
    Object.freeze(this);
  }
}

class StandInElement {
  constructor(tag) {
    this.tag = tag.toLowerCase();
    this.attributes = new Map();
    this.childNodes = [];
    this.written = false; // its content set by the script
    Object.seal(this);
  }

  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.get(name) ?? null; }
  removeAttribute(name) { this.attributes.delete(name); }
  addEventListener() {} // what the controls do is the script's, in the browser

  append(...nodes) {
    for (const node of nodes) this.childNodes.push(node instanceof StandInElement ? node : new StandInText(node));
    this.written = true;
  }
  replaceChildren(...nodes) {
    this.childNodes = [];
    this.append(...nodes);
  }
  get children() { return this.childNodes.filter((node) => node instanceof StandInElement); }
  get firstElementChild() { return this.children[0] ?? null; }
  get textContent() {
    return this.childNodes.map((node) => (node instanceof StandInText ? node.text : node.textContent)).join("");
  }
  set textContent(text) { this.replaceChildren(...(text === "" ? [] : [String(text)])); }

  // The properties the script sets, as the attributes they stand for in HTML.
  get id() { return this.getAttribute("id") ?? ""; }
  get value() { return this.getAttribute("value") ?? ""; }
  set value(text) { this.setAttribute("value", text); }
  get hidden() { return this.attributes.has("hidden"); }
  set hidden(on) { this.#flag("hidden", on); }
  set checked(on) { this.#flag("checked", on); }
  set disabled(on) { this.#flag("disabled", on); }
  #flag(name, on) {
    if (on) this.setAttribute(name, "");
    else this.removeAttribute(name);
  }
  get dataset() {
    const attribute = (key) => "data-" + key.replace(/[A-Z]/g, (letter) => "-" + letter.toLowerCase());
    return new Proxy({}, {
      get: (_, key) => this.getAttribute(attribute(key)) ?? undefined,
      set: (_, key, value) => (this.setAttribute(attribute(key), value), true),
    });
  }

  *descendants() {
    for (const child of this.children) {
      yield child;
      yield* child.descendants();
    }
  }
}

// The template's elements by id, with where each one's open tag stands.
const template = readFileSync(args.template, "utf8");
const formEnd = template.indexOf("</main>");
if (formEnd < 0) throw new Error("the template has no <main>");
const templateElements = new Map();
for (const match of template.matchAll(/<([a-z][a-z0-9]*)\b([^>]*)>/g)) {
  const id = /\sid="([^"]+)"/.exec(match[2])?.[1];
  if (id) templateElements.set(id, { tag: match[1], start: match.index, end: match.index + match[0].length,
                                     attributes: match[2], standIn: new StandInElement(match[1]) });
}

let title = null;
let asked = null;
const coreAsked = new Promise((resolve) => { asked = resolve; });
const body = new StandInElement("body");
const document = Object.seal({
  createElement: (tag) => new StandInElement(tag),
  // As in a browser: an element the script built is found once it is in
  // the document, that is, in one of the template's elements.
  getElementById(id) {
    for (const { standIn } of templateElements.values()) {
      for (const element of standIn.descendants()) if (element.id === id) return element;
    }
    return templateElements.get(id)?.standIn ?? null;
  },
  // The script runs once the document is read (web/page/early.js); what
  // it listens for in the document acts in the browser only.
  addEventListener() {},
  get title() { return title; },
  set title(text) { title = text; },
  body,
});

// What went wrong in the script is what it logged first; what its own
// handling of that then tripped over in the stand-in would hide it.
process.on("unhandledRejection", (reason) => {
  console.error(failures[0] ?? reason);
  process.exit(1);
});

const require = createRequire(import.meta.url);
const coreFactory = require(args.core);
const failures = [];
const context = vm.createContext({
  document,
  KwaroCore: () => {
    const ready = coreFactory();
    asked(ready);
    return ready;
  },
  console: { error: (error) => failures.push(error) },
  // The page as a browser that shares nothing opens it, with no link in its address.
  navigator: Object.freeze({}),
  location: Object.freeze({ hash: "", href: "" }),
  window: Object.freeze({ addEventListener() {} }),
  // No time passes here: what the script puts off runs next.
  setTimeout: (then) => setImmediate(then),
});
for (const script of args.script) vm.runInContext(readFileSync(script, "utf8"), context, { filename: script });
// The core, once the script has asked for it, ready.
let patience;
const noCore = new Promise((_, reject) => {
  patience = setTimeout(() => reject(new Error("the script did not ask for the core")), 10000);
});
try {
  await Promise.race([coreAsked, noCore]);
} finally {
  clearTimeout(patience);
}
await new Promise((resolve) => setImmediate(resolve));
if (failures.length > 0) throw failures[0];
if (body.dataset.ready !== "true") throw new Error("the script did not finish building the form");

// A control built into the first screen is marked as waiting for the script.
function markWaiting(element) {
  const control = element.tag === "button" || element.tag === "select" || element.tag === "textarea" ||
    (element.tag === "input" && !element.attributes.has("readonly")) || element.getAttribute("role") === "combobox";
  if (!control) return;
  const added = [];
  if (!element.attributes.has("aria-disabled")) added.push(["aria-disabled", "true"]);
  const takesText = element.tag === "textarea" || (element.tag === "input" && !["checkbox", "radio"].includes(element.getAttribute("type")));
  if (takesText && !element.attributes.has("readonly")) added.push(["readonly", ""]);
  if (added.length === 0) return;
  for (const [name, value] of added) element.setAttribute(name, value);
  element.setAttribute("data-waiting", added.map(([name]) => name).join(" "));
}

function html(node) {
  if (node instanceof StandInText) return escapeText(node.text);
  markWaiting(node);
  const attributes = [...node.attributes].map(([name, value]) => (value === "" ? ` ${name}` : ` ${name}="${escapeAttribute(value)}"`));
  const open = `<${node.tag}${attributes.join("")}>`;
  return voidElements.has(node.tag) ? open : open + node.childNodes.map(html).join("") + `</${node.tag}>`;
}

// The open tag with the attributes the script set, and the content it
// wrote, in place of the template's; from the last element to the first,
// so that the places found still hold.
let page = template;
const written = [...templateElements.entries()].filter(([, element]) => element.start < formEnd).reverse();
for (const [id, element] of written) {
  const { tag, start, end, standIn } = element;
  if (standIn.attributes.size === 0 && !standIn.written) continue;
  const attributes = new Map([...element.attributes.matchAll(/\s([\w-]+)(?:="([^"]*)")?/g)].map((m) => [m[1], m[2]]));
  for (const [name, value] of standIn.attributes) attributes.set(name, escapeAttribute(value));
  const open = `<${tag}${[...attributes].map(([name, value]) => (value === undefined ? ` ${name}` : ` ${name}="${value}"`)).join("")}>`;
  let close = end;
  let content = "";
  if (standIn.written) {
    close = page.indexOf(`</${tag}>`, end);
    if (close < 0 || page.slice(end, close).includes("<")) {
      throw new Error(`#${id} of the template holds markup, which the script's content would replace`);
    }
    content = standIn.childNodes.map(html).join("");
  }
  page = page.slice(0, start) + open + (standIn.written ? content : "") + page.slice(close);
}
writeFileSync(args.output, page);
