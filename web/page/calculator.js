// The order form of the web page. It shows what the core's order holds and
// passes the user's actions on to it; every price, rule and text comes from
// the core (web/CoreBindings.cpp), none is written here.
//
// The page as built already holds the form as it stands at load, written by
// the build from what this script builds (web/first_screen.mjs), so that it
// paints before the core is ready. This script then takes those elements
// over rather than building them again: the menu and the product selectors
// at once, since they need no core (a product chosen then is given to the
// order when the core is ready), the rest when the core is ready. Until a
// control is taken over it is marked as not working yet: data-waiting names
// the attributes the build gave it for that (aria-disabled, readonly).
"use strict";

(function () {
  const page = {
    core: null,
    texts: null,
    order: null,
    lines: [], // the DOM of each line, line 1 first
    earlySelectors: [], // the first screen's product selectors, taken over before the core was ready
    chosenEarly: [], // a product chosen on a line's selector before the core was ready, by line
    documentBytes: null, // the generated document, by encoding name
  };

  const element = globalThis.KwaroElement; // web/page/element.js

  // A control of the first screen, taken over: the marks it had while it
  // did not work yet go.
  function release(root) {
    for (const control of [root, ...root.querySelectorAll("[data-waiting]")]) {
      for (const name of (control.getAttribute("data-waiting") || "").split(" ")) if (name) control.removeAttribute(name);
      control.removeAttribute("data-waiting");
    }
  }

  const firstScreenLine = (number) => document.getElementById(`product-${number}`)?.closest(".line");

  // ---- The documentation menu: a disclosure button and its list of links.

  function buildMenu() {
    const menu = page.core.documentationMenu();
    const nav = document.getElementById("menu");
    nav.setAttribute("aria-label", menu.caption + ", " + menu.contact.caption);
    if (nav.firstElementChild) return; // the first screen's, already taken over
    const list = element("ul", { id: "menu-entries", class: "menu-entries", hidden: true });
    for (const entry of menu.entries) {
      const item = element("li");
      if (entry.address) {
        item.append(element("a", { href: entry.address, target: "_blank", rel: "noopener noreferrer",
                                   text: entry.caption, title: page.texts.newTab }));
      } else {
        item.append(element("span", { class: "no-address", text: entry.caption + " " + page.texts.noAddress }));
      }
      list.append(item);
    }
    const toggle = element("button", { type: "button", class: "menu-button", text: menu.caption,
                                       "aria-expanded": "false", "aria-controls": "menu-entries" });
    const contact = element("a", { class: "menu-contact", href: menu.contact.address, target: "_blank",
                                   rel: "noopener noreferrer", text: menu.contact.caption,
                                   title: page.texts.newTab });
    nav.append(element("div", { class: "menu-documents" }, [toggle, list]), contact);
    wireMenu(nav, toggle, list);
  }

  function wireMenu(nav, toggle, list) {
    const setOpen = (open) => {
      toggle.setAttribute("aria-expanded", String(open));
      list.hidden = !open;
    };
    toggle.addEventListener("click", () => setOpen(list.hidden));
    nav.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && !list.hidden) {
        setOpen(false);
        toggle.focus();
      }
    });
    document.addEventListener("click", (event) => {
      if (!nav.contains(event.target)) setOpen(false);
    });
  }

  // ---- One order line.

  function buildLine(number) {
    const t = page.texts;
    const view = page.order.line(number);
    const id = (name) => name + "-" + number;
    const name = view.controls.product.name;

    const listId = id("product") + "-list";
    const box = element("div", { id: id("product"), class: "product", role: "combobox", tabindex: 0,
                                 "aria-label": name, "aria-haspopup": "listbox", "aria-expanded": "false",
                                 "aria-controls": listId });
    const list = element("ul", { id: listId, class: "product-list", role: "listbox", "aria-label": name,
                                 tabindex: -1, hidden: true });
    page.core.products().forEach((text, index) => list.append(element("li", {
      id: `${id("product")}-option-${index}`, class: "product-option", role: "option", "aria-selected": "false", text,
    })));
    const caption = element("span", { class: "box-caption", text: t.product });
    const options = element("div", { class: "options-body" });
    const optionsCaption = element("h3", { class: "box-caption" });
    const quantity = element("input", { id: id("quantity"), class: "quantity", type: "text", inputmode: "numeric",
                                        autocomplete: "off", value: view.quantityText, role: "spinbutton",
                                        "aria-label": view.controls.quantity.name,
                                        "aria-valuemin": String(t.quantityMinimum),
                                        "aria-valuemax": String(t.quantityMaximum),
                                        "aria-describedby": id("quantity-range") + " " + id("quantity-message"),
                                        title: view.controls.quantity.toolTip });
    const range = element("span", { id: id("quantity-range"), class: "hint", text: view.controls.quantity.description });
    const message = element("p", { id: id("quantity-message"), class: "message", "aria-live": "polite" });
    const price = element("input", { id: id("price"), class: "price", type: "text", readonly: true,
                                     value: view.priceText, "aria-label": view.controls.price.name });

    const section = element("section", { class: "line", "aria-labelledby": id("heading") }, [
      element("h2", { id: id("heading"), class: "line-heading", text: t.lineHeading + " " + number }),
      element("div", { class: "box product-box" }, [caption, element("div", { class: "product-field" }, [box, list])]),
      element("div", { class: "box options-box" }, [optionsCaption, options]),
      element("div", { class: "box quantity-box" }, [
        element("label", { for: id("quantity"), class: "box-caption", text: t.quantity }), quantity, range, message]),
      element("div", { class: "box price-box" }, [
        element("label", { for: id("price"), class: "box-caption", text: t.price }), price]),
    ]);
    wireLine(number, { section, box, list, caption, options, optionsCaption, quantity, message, price },
             wireProductSelector(number, box, list));
    return section;
  }

  // Line NUMBER of the first screen, built as buildLine builds it, taken
  // over when the core is ready.
  function takeOverLine(number) {
    const section = firstScreenLine(number);
    const part = (selector) => section.querySelector(selector);
    wireLine(number, {
      section, box: part(".product"), list: part(".product-list"), caption: part(".product-box .box-caption"),
      options: part(".options-body"), optionsCaption: part(".options-box .box-caption"), quantity: part(".quantity"),
      message: part(".quantity-box .message"), price: part(".price"),
    }, page.earlySelectors[number - 1] || wireProductSelector(number, part(".product"), part(".product-list")));
    release(section);
  }

  function wireLine(number, dom, selector) {
    const t = page.texts;
    const { box, caption, quantity } = dom;
    dom.selector = selector;
    // A click on the selector's caption, as on a label, gives it the keyboard.
    caption.addEventListener("click", () => box.focus());
    quantity.addEventListener("input", () => typeQuantity(number, quantity.value));
    quantity.addEventListener("keydown", (event) => {
      const step = { ArrowUp: 1, ArrowDown: -1, PageUp: 10, PageDown: -10 }[event.key];
      if (step === undefined) return;
      event.preventDefault();
      const current = Number(page.order.line(number).quantityText);
      const next = Math.min(t.quantityMaximum, Math.max(t.quantityMinimum, current + step));
      quantity.value = String(next);
      typeQuantity(number, quantity.value);
    });
    // Left with a text it refuses, the box shows the quantity the line has.
    quantity.addEventListener("blur", () => {
      quantity.value = page.order.line(number).quantityText;
      showQuantityMessage(number, "");
    });
    page.lines[number - 1] = dom;
  }

  // A choice in a line's product selector. Before the core is ready it is
  // kept, and given to the order as the line's first action.
  function chooseProduct(number, index) {
    if (!page.order) {
      page.chosenEarly[number - 1] = index;
      return;
    }
    page.order.chooseProduct(number, index);
    refreshLine(number, true);
  }

  // The product selector: a select-only combobox of the WAI-ARIA authoring
  // practices rather than a <select>, because the window resets a line's
  // options at every choice in its selector, of the product the line has as
  // well, and a <select> reports no choice of the entry already chosen. The
  // keys are the practices' (Down, Up, Enter, Space or Alt+Down open the list;
  // Down, Up, Home, End, Page Up and Page Down move in it; Enter, Space or
  // Alt+Up choose; Escape and Tab close it unchosen; letters find an entry).
  // It needs no core: its entries are the list's. Gives what shows a
  // product as chosen without choosing it.
  function wireProductSelector(number, box, list) {
    const products = [...list.children].map((option) => option.textContent);
    let chosen = -1;
    let active = -1;
    const isOpen = () => !list.hidden;
    const setActive = (index) => {
      const next = Math.max(0, Math.min(products.length - 1, index));
      list.children[active]?.classList.remove("active");
      active = next;
      list.children[active].classList.add("active");
      box.setAttribute("aria-activedescendant", list.children[active].id);
      list.children[active].scrollIntoView({ block: "nearest" });
    };
    const open = (index) => {
      list.hidden = false;
      box.setAttribute("aria-expanded", "true");
      setActive(index);
    };
    const close = () => {
      list.hidden = true;
      box.setAttribute("aria-expanded", "false");
      box.removeAttribute("aria-activedescendant");
    };
    const show = (index) => {
      if (index === chosen || index < 0) return;
      list.children[chosen]?.setAttribute("aria-selected", "false");
      chosen = index;
      list.children[chosen].setAttribute("aria-selected", "true");
      box.textContent = products[chosen];
      box.dataset.value = String(chosen);
    };
    const choose = (index) => {
      close();
      show(index);
      chooseProduct(number, index);
    };
    let typed = "";
    let typedAt = 0;
    // Letters typed in quick succession find the entry they begin.
    const find = (key, now) => {
      typed = now - typedAt < 800 ? typed + key.toLowerCase() : key.toLowerCase();
      typedAt = now;
      const from = typed.length === 1 ? active + 1 : Math.max(active, 0);
      for (let k = 0; k < products.length; k++) {
        const index = (from + k) % products.length;
        if (products[index].toLowerCase().startsWith(typed)) return index;
      }
      return -1;
    };
    const working = () => box.getAttribute("aria-disabled") !== "true";
    box.addEventListener("keydown", (event) => {
      if (!working()) return;
      const here = chosen >= 0 ? chosen : 0;
      const key = event.key;
      if (!isOpen()) {
        if (["ArrowDown", "ArrowUp", "Enter", " "].includes(key)) open(here);
        else if (key === "Home") open(0);
        else if (key === "End") open(products.length - 1);
        else if (key.length === 1 && key !== " " && !event.ctrlKey && !event.metaKey && !event.altKey) {
          const index = find(key, event.timeStamp);
          if (index < 0) return;
          open(index);
        } else return;
        event.preventDefault();
        return;
      }
      const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 };
      if (key === "ArrowUp" && event.altKey) choose(active);
      else if (key in moves) setActive(active + moves[key]);
      else if (key === "Home") setActive(0);
      else if (key === "End") setActive(products.length - 1);
      else if (key === "Enter" || key === " ") choose(active);
      else if (key === "Escape") close();
      else if (key === "Tab") { close(); return; }
      else if (key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
        const index = find(key, event.timeStamp);
        if (index >= 0) setActive(index);
      } else return;
      event.preventDefault();
    });
    box.addEventListener("click", () => {
      if (!working()) return;
      if (isOpen()) close();
      else open(chosen >= 0 ? chosen : 0);
    });
    box.addEventListener("blur", close);
    // A press in the list keeps the keyboard in the box.
    list.addEventListener("mousedown", (event) => event.preventDefault());
    list.addEventListener("click", (event) => {
      const option = event.target.closest("[role=option]");
      if (option) choose([...list.children].indexOf(option));
      box.focus();
    });
    return { show };
  }

  // After a choice the options are built anew; after a click or a quantity
  // only the ticks, enabled flags and texts change, so the keyboard stays
  // where it was. Built anew, the line shows all the core's line holds, so
  // that a line taken over or built for an order the core already holds is
  // the same as one the user composed.
  function refreshLine(number, rebuildOptions) {
    const view = page.order.line(number);
    const dom = page.lines[number - 1];
    dom.optionsCaption.textContent = view.optionsCaption;
    if (rebuildOptions) {
      dom.selector.show(view.product);
      dom.quantity.value = view.quantityText;
      buildOptions(number, view, dom);
    }
    for (const { group, boxes } of dom.optionGroups) {
      boxes.forEach((box, position) => {
        box.checked = view.groups[group].items[position].ticked;
        box.disabled = !view.groups[group].items[position].enabled;
      });
    }
    dom.price.value = view.priceText;
    refreshTotal();
  }

  function buildOptions(number, view, dom) {
    dom.options.replaceChildren();
    dom.optionGroups = [];
    view.groups.forEach((group, groupIndex) => {
      if (!group.visible) return;
      const fieldset = element("fieldset", { class: "option-group", "aria-label": group.name, "data-group": groupIndex },
                               [element("legend", { text: group.caption })]);
      const boxes = [];
      group.items.forEach((item, position) => {
        const box = element("input", { type: "checkbox", id: `option-${number}-${groupIndex}-${position}` });
        // The box has flipped its tick, and the core flips the line's: an
        // enabled item's tick is the same in both, and the rule then sets
        // the enabled flags the box shows.
        box.addEventListener("change", () => {
          page.order.clickOption(number, groupIndex, position);
          refreshLine(number, false);
        });
        const row = element("div", { class: "option" }, [
          box, element("label", { for: box.id, text: item.text })]);
        if (groupIndex === 0 && view.markers[position]) {
          const marker = element("span", { id: box.id + "-marker", class: "on-request", text: page.texts.priceOnRequest });
          box.setAttribute("aria-describedby", marker.id);
          row.append(marker);
        }
        fieldset.append(row);
        boxes.push(box);
      });
      dom.options.append(fieldset);
      dom.optionGroups.push({ group: groupIndex, boxes });
    });
    // Markers beside rows the first group does not have.
    view.markers.forEach((shown, row) => {
      const firstGroup = view.groups[0];
      if (shown && (!firstGroup.visible || row >= firstGroup.items.length))
        dom.options.append(element("p", { class: "on-request", text: page.texts.priceOnRequest }));
    });
    view.thresholds.forEach((field, k) => {
      const input = element("input", { type: "text", id: `threshold-${number}-${k + 1}`, class: "threshold",
                                       value: field.text, "aria-label": field.control.name, autocomplete: "off" });
      input.addEventListener("input", () => page.order.typeThreshold(number, k + 1, input.value));
      dom.options.append(element("div", { class: "threshold-row" }, [
        input, element("label", { for: input.id, class: "threshold-label", text: field.label })]));
    });
  }

  function typeQuantity(number, text) {
    const refused = page.order.typeQuantity(number, text);
    showQuantityMessage(number, refused);
    refreshLine(number, false);
  }

  function showQuantityMessage(number, text) {
    const dom = page.lines[number - 1];
    dom.message.textContent = text;
    dom.quantity.setAttribute("aria-invalid", String(text !== ""));
    dom.quantity.setAttribute("aria-valuenow", page.order.line(number).quantityText);
  }

  function refreshTotal() {
    const total = document.getElementById("total");
    if (total.value !== page.order.total()) total.value = page.order.total();
  }

  // ---- The controls below the lines.

  function buildOrderEnd() {
    const t = page.texts;
    const buttons = document.getElementById("line-buttons");
    let controls;
    if (buttons.firstElementChild) {
      // The first screen's.
      const [add, remove] = buttons.children;
      controls = { add, remove, total: document.getElementById("total"), date: document.getElementById("delivery-date"),
                   generate: document.getElementById("generate") };
      for (const id of ["line-buttons", "total-box", "date-box"]) release(document.getElementById(id));
    } else {
      const add = element("button", { type: "button", class: "line-button", text: t.addLine,
                                      "aria-label": t.controls.addLine.name, title: t.controls.addLine.toolTip });
      const remove = element("button", { type: "button", class: "line-button", text: t.removeLine,
                                         "aria-label": t.controls.removeLine.name,
                                         title: t.controls.removeLine.toolTip });
      buttons.append(add, remove);
      const total = element("input", { id: "total", type: "text", value: page.order.total(), autocomplete: "off",
                                       "aria-label": t.controls.total.name });
      document.getElementById("total-box").append(
        element("label", { for: "total", class: "box-caption", text: t.total }), total);
      const date = element("input", { id: "delivery-date", type: "text", inputmode: "numeric", autocomplete: "off",
                                      spellcheck: "false", value: page.order.deliveryDate(),
                                      "aria-label": t.controls.deliveryDate.name,
                                      "aria-describedby": "delivery-date-hint delivery-date-message" });
      const generate = element("button", { type: "button", id: "generate", class: "generate", text: t.generateOrder,
                                           "aria-label": t.controls.generateOrder.name });
      document.getElementById("date-box").append(
        element("label", { for: "delivery-date", class: "box-caption", text: t.deliveryDate }),
        element("div", { class: "date-row" }, [date, generate]),
        element("span", { id: "delivery-date-hint", class: "hint", text: t.controls.deliveryDate.description }),
        element("p", { id: "delivery-date-message", class: "message", "aria-live": "polite" }));
      controls = { add, remove, total, date, generate };
    }
    wireOrderEnd(controls);
  }

  function wireOrderEnd({ add, remove, total, date, generate }) {
    add.addEventListener("click", () => {
      page.order.addLine();
      const number = page.order.lineCount();
      document.getElementById("lines").append(buildLine(number));
      refreshLine(number, true);
      page.lines[number - 1].section.scrollIntoView({ block: "nearest" });
    });
    remove.addEventListener("click", () => {
      if (!page.order.removeLastLine()) return;
      page.lines.pop().section.remove();
      refreshTotal();
    });
    total.addEventListener("input", () => page.order.typeTotal(total.value));
    if (date.value !== page.order.deliveryDate()) date.value = page.order.deliveryDate();
    wireDateBox(date);
    generate.addEventListener("click", generateDocument);
  }

  // The delivery date box answers keys as the window's masked field: the
  // core edits its ten places and says where the caret goes; the box passes
  // on every key, paste and cut that would change its text, and shows what
  // the core then holds.
  function wireDateBox(date) {
    const show = (outcome) => {
      date.value = outcome.text;
      date.setSelectionRange(outcome.caret, outcome.caret);
      const message = document.getElementById("delivery-date-message");
      if (message.textContent !== outcome.message) message.textContent = outcome.message;
    };
    const edit = (kind, text, start = date.selectionStart, end = date.selectionEnd) =>
      show(page.order.editDeliveryDate(kind, start, end, text || ""));

    date.addEventListener("beforeinput", (event) => {
      if (event.isComposing || event.inputType === "insertCompositionText") return; // taken at its end
      event.preventDefault();
      const kind = event.inputType;
      if (kind.startsWith("insert"))
        edit("insert", event.data ?? event.dataTransfer?.getData("text/plain"));
      else if (kind.startsWith("delete"))
        edit(kind.endsWith("Backward") ? "backspace" : "delete");
      // Undo and redo change nothing: the box keeps no history of its own.
    });
    date.addEventListener("paste", (event) => {
      event.preventDefault();
      edit("insert", event.clipboardData?.getData("text/plain"));
    });
    // An input method composes in the box itself; what it composed is then
    // typed over the selection it started from.
    let composedOver = null;
    date.addEventListener("compositionstart", () => { composedOver = [date.selectionStart, date.selectionEnd]; });
    date.addEventListener("compositionend", (event) => {
      const [start, end] = composedOver || [date.selectionStart, date.selectionEnd];
      composedOver = null;
      date.value = page.order.deliveryDate();
      edit("insert", event.data, start, end);
    });
    // Whatever changed the text without a key the core saw is undone.
    date.addEventListener("input", () => {
      if (composedOver === null && date.value !== page.order.deliveryDate()) date.value = page.order.deliveryDate();
    });

    // The caret never rests on a dot: the arrows pass over it, as a click on
    // one does toward where the caret came from.
    date.addEventListener("keydown", (event) => {
      const step = { ArrowLeft: -1, ArrowRight: 1 }[event.key];
      if (step === undefined || event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return;
      if (date.selectionStart !== date.selectionEnd) return; // the arrow ends the selection
      event.preventDefault();
      const caret = page.core.deliveryDateCaret(date.selectionEnd, date.selectionEnd + step);
      date.setSelectionRange(caret, caret);
    });
    let caretBeforeClick = 0;
    date.addEventListener("pointerdown", () => { caretBeforeClick = date.selectionEnd; });
    date.addEventListener("click", () => {
      if (date.selectionStart !== date.selectionEnd) return;
      // Nothing typed yet: the digits typed next fill the date from the day on.
      const caret = page.order.deliveryDateIsBlank() ? 0 : page.core.deliveryDateCaret(caretBeforeClick, date.selectionEnd);
      date.setSelectionRange(caret, caret);
    });
    // Reached with Tab, the caret stands at the start, nothing selected.
    let pointing = false;
    date.addEventListener("pointerdown", () => { pointing = true; });
    date.addEventListener("focus", () => {
      if (!pointing) date.setSelectionRange(0, 0);
      pointing = false;
    });
    date.addEventListener("blur", () => { document.getElementById("delivery-date-message").textContent = ""; });
  }

  // ---- The document: shown, printable, and offered for download.

  function buildDocumentActions() {
    const t = page.texts;
    document.getElementById("document-heading").textContent = t.documentHeading;
    const encoding = element("select", { id: "document-encoding" }, [
      element("option", { value: "utf-8", text: t.utf8Choice, selected: true }),
      element("option", { value: "windows-1250", text: t.windows1250Choice }),
    ]);
    const download = element("button", { type: "button", id: "download", text: t.download });
    download.addEventListener("click", () => {
      const bytes = page.documentBytes[encoding.value];
      const address = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
      const link = element("a", { href: address, download: t.documentFileName, hidden: true });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(address), 0);
    });
    const print = element("button", { type: "button", id: "print", text: t.print });
    print.addEventListener("click", () => window.print());
    document.getElementById("document-actions").append(
      element("label", { for: "document-encoding", text: t.encodingLabel }), encoding, download, print);
  }

  function generateDocument() {
    page.documentBytes = {
      "utf-8": page.order.documentBytes("utf-8"),
      "windows-1250": page.order.documentBytes("windows-1250"),
    };
    document.getElementById("document-text").textContent = page.order.documentLines().join("\n");
    const section = document.getElementById("document");
    section.hidden = false;
    const heading = document.getElementById("document-heading");
    heading.scrollIntoView({ block: "start" });
    heading.focus();
  }

  // Before the core is ready, the first screen's menu and product selectors
  // work already: neither needs the core.
  function takeOverEarly() {
    const nav = document.getElementById("menu");
    if (nav.firstElementChild) {
      wireMenu(nav, nav.querySelector(".menu-button"), nav.querySelector(".menu-entries"));
      release(nav);
    }
    for (let number = 1; firstScreenLine(number); number++) {
      const box = document.getElementById(`product-${number}`);
      page.earlySelectors[number - 1] = wireProductSelector(number, box, document.getElementById(`product-${number}-list`));
      release(box);
    }
    // Clicks on them before this script was there (web/page/early.js),
    // made again now that they act; a link's click has acted already.
    const clicks = globalThis.kwaroEarlyClicks || [];
    globalThis.kwaroEarlyClicks = null;
    for (const target of clicks) if (target.closest?.(".product-field, .menu-button")) target.click();
  }

  // The order's lines: the first screen's taken over, the others built.
  function showLines() {
    for (let number = 1; number <= page.order.lineCount(); number++) {
      if (firstScreenLine(number)) takeOverLine(number);
      else document.getElementById("lines").append(buildLine(number));
      refreshLine(number, true);
    }
  }

  // The page shows `order` in place of its own, every line built anew from
  // the core's; a document written before is no longer the order's.
  function showOrder(order) {
    page.order.delete();
    page.order = order;
    for (const dom of page.lines) dom.section.remove();
    page.lines = [];
    for (let number = 1; number <= order.lineCount(); number++) {
      document.getElementById("lines").append(buildLine(number));
      refreshLine(number, true);
    }
    document.getElementById("delivery-date").value = order.deliveryDate();
    document.getElementById("delivery-date-message").textContent = "";
    refreshTotal();
    document.getElementById("document").hidden = true;
  }

  function start(core) {
    page.core = core;
    page.texts = core.texts();
    page.order = new core.Order();
    page.chosenEarly.forEach((product, index) => page.order.chooseProduct(index + 1, product));
    document.title = page.texts.title.trim();
    document.getElementById("title").textContent = page.texts.title.trim();
    document.getElementById("brand").setAttribute("aria-label", page.texts.controls.logo.name);
    document.getElementById("brand").setAttribute("role", "img");
    document.getElementById("core-failed").textContent = page.texts.coreFailed;
    buildMenu();
    buildOrderEnd();
    showLines();
    buildDocumentActions();
    // The order's link (link.js): its buttons, and an order the page's
    // address carries.
    globalThis.KwaroLink.start({
      core,
      texts: page.texts,
      order: () => page.order,
      showOrder,
      encoding: () => document.getElementById("document-encoding").value,
    });
    document.body.dataset.ready = "true";
  }

  // The first screen stays as it is, its controls marked as not working,
  // the product selectors again too, and says why.
  function fail(error) {
    console.error(error);
    for (const box of document.querySelectorAll("[role=combobox]")) box.setAttribute("aria-disabled", "true");
    document.getElementById("core-failed").hidden = false;
  }

  takeOverEarly();
  // This script runs after the first screen is painted (web/page/early.js),
  // the core's module just before it. A browser that cannot start the core
  // (no WebAssembly, no DecompressionStream) may throw at once rather than
  // reject: either way the page says so.
  Promise.resolve().then(() => KwaroCore()).then(start).catch(fail);
})();
