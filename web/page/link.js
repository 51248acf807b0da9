// The order as a link on the page: "Kopiuj link", "Udostępnij" where the
// browser can share, and the order a link brings when the page is opened
// with one. The core writes and reads the link and gives every text
// (web/LinkBindings.cpp, web/CoreBindings.cpp); this script only shows them
// and passes the steps of an opened link to the core's order. The page
// never puts the order into its own address: the address changes only when
// the user opens another link.
// It comes before calculator.js in the page's script, which starts it.
"use strict";

globalThis.KwaroLink = (function () {
  let page; // what calculator.js hands over: core, texts, order(), showOrder(), encoding()
  let linkTexts;
  let dom; // the elements made here

  const element = globalThis.KwaroElement; // web/page/element.js

  // The link of the order as the page holds it now; the core gives the
  // published page's address where this one is a file's.
  const currentLink = () => page.core.orderLink(location.href, page.order());
  const tooLong = (link) => link.length > linkTexts.maxLinkBytes;

  function say(text) {
    if (dom.status.textContent !== text) dom.status.textContent = text;
  }

  // Where the clipboard or sharing is refused, the link stands selected in
  // a field of its own, for the user to copy.
  function offerByHand(link, why) {
    say(why);
    dom.field.value = link;
    dom.byHand.hidden = false;
    dom.field.focus();
    dom.field.select();
  }

  async function copyLink() {
    const link = currentLink();
    if (tooLong(link)) return say(linkTexts.orderTooLarge);
    try {
      if (!navigator.clipboard?.writeText) throw new Error("no clipboard");
      await navigator.clipboard.writeText(link);
    } catch {
      return offerByHand(link, page.texts.copyRefused);
    }
    dom.byHand.hidden = true;
    say(linkTexts.linkCopied);
  }

  // Shared at once, in the click itself: a browser shares only there. The
  // document goes along, in the encoding chosen for it, where the browser
  // takes files.
  async function shareLink() {
    const link = currentLink();
    if (tooLong(link)) return say(page.texts.orderTooLargeToShare);
    const data = { title: page.texts.shareTitle, url: link };
    const file = new File([page.order().documentBytes(page.encoding())], page.texts.documentFileName,
                          { type: "text/plain" });
    if (navigator.canShare?.({ files: [file] })) data.files = [file];
    try {
      await navigator.share(data);
    } catch (error) {
      // Closed by the user without sharing: nothing to say.
      if (error?.name !== "AbortError") offerByHand(link, page.texts.shareFailed);
      return;
    }
    say("");
  }

  function buildButtons() {
    const t = page.texts;
    const actions = document.getElementById("link-actions");
    const shareButton = (buttons) => {
      if (typeof navigator.share !== "function") return;
      const share = element("button", { type: "button", id: "share-link", text: t.share });
      share.addEventListener("click", shareLink);
      buttons.append(share);
    };
    let copy, status, field, byHand;
    if (actions.firstElementChild) {
      // The first screen's, taken over; "Udostępnij" only where this browser shares.
      [copy, status, field, byHand] = ["copy-link", "link-status", "link-field", "link-by-hand"]
        .map((id) => document.getElementById(id));
      shareButton(copy.parentNode);
      for (const marked of actions.querySelectorAll("[data-waiting]")) {
        for (const name of marked.getAttribute("data-waiting").split(" ")) marked.removeAttribute(name);
        marked.removeAttribute("data-waiting");
      }
    } else {
      copy = element("button", { type: "button", id: "copy-link", text: linkTexts.copyLink });
      const buttons = element("div", { class: "link-buttons" }, [copy]);
      shareButton(buttons);
      status = element("p", { id: "link-status", class: "hint link-status", role: "status" });
      field = element("input", { id: "link-field", class: "link-field", type: "text", readonly: true,
                                 autocomplete: "off", spellcheck: "false", "aria-describedby": "link-by-hand-hint" });
      byHand = element("div", { id: "link-by-hand", class: "link-by-hand", hidden: true }, [
        element("label", { for: "link-field", class: "box-caption", text: t.linkFieldLabel }), field,
        element("p", { id: "link-by-hand-hint", class: "hint", text: t.copyByHand })]);
      actions.append(buttons, status, byHand);
    }
    copy.addEventListener("click", copyLink);
    // The field follows the order while it is shown, so that what the user
    // copies from it is the order's link as the order is now.
    const follow = () => {
      if (byHand.hidden) return;
      const link = currentLink();
      if (field.value !== link) field.value = link;
    };
    for (const kind of ["input", "change", "click", "keyup"])
      document.getElementById("order").addEventListener(kind, follow);
    return { status, field, byHand };
  }

  // What opening a link told the user: a price list's notice, or why the
  // link was refused; shown above the order, where the page opens.
  function showOpened(text, refused) {
    let message = document.getElementById("link-message");
    if (!message) {
      message = element("p", { id: "link-message", class: "link-message", role: "status" });
      const lines = document.getElementById("lines");
      lines.parentNode.insertBefore(message, lines);
    }
    message.textContent = text;
    message.classList.toggle("refused", refused);
    message.hidden = text === "";
  }

  // Each step is one of the core's order calls, the user's own: the order's
  // rules decide as they do for the user's clicks.
  const stepCalls = {
    addLine: (order) => order.addLine(),
    chooseProduct: (order, step) => order.chooseProduct(step.line, step.product),
    clickOption: (order, step) => order.clickOption(step.line, step.group, step.position),
    typeThreshold: (order, step) => order.typeThreshold(step.line, step.field, step.text),
    typeQuantity: (order, step) => order.typeQuantity(step.line, step.text),
    typeDeliveryDate: (order, step) => order.typeDeliveryDate(step.text),
    typeTotal: (order, step) => order.typeTotal(step.text),
  };

  // The order of the page's address, on a fresh order; a refused link leaves
  // the page's order as it was.
  function openAddress() {
    if (location.hash === "") return;
    const reading = page.core.readOrderLink(location.href);
    if (reading.refusal !== "") return showOpened(reading.refusal, true);
    const order = new page.core.Order();
    for (const step of reading.steps) stepCalls[step.kind](order, step);
    page.showOrder(order);
    showOpened(reading.notice, false);
  }

  function start(handedOver) {
    page = handedOver;
    linkTexts = page.core.linkTexts();
    dom = buildButtons();
    openAddress();
    // Another link opened over this one: the browser only moves to its
    // fragment, without loading the page again.
    window.addEventListener("hashchange", openAddress);
  }

  return { start };
})();
