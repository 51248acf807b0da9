// The page's first script, run before its form is read.
//
// The core's module and the page's script (calculator.js) are in the page
// as data blocks, which the parser keeps as text and never runs, so that
// compiling and running them does not hold up the first frame of the form
// the page already holds. They are run from here, in their order, once the
// document is read and a frame with the form painted: at once where that
// frame came while the rest of the page was still arriving (a slow
// network), else after the next frame; a tab that paints no frames (one in
// the background) runs them a moment later all the same. Each is run as
// the very text the page's Content-Security-Policy allows by its hash.
//
// A click on the form in that time would be lost: the clicks are noted
// here, and the script makes those on the product selectors and the menu
// again once it has taken them over.
"use strict";
globalThis.kwaroEarlyClicks = [];
document.addEventListener("click", (event) => globalThis.kwaroEarlyClicks?.push(event.target), true);
(() => {
  let formPainted = false;
  let ran = false;
  const runTheScripts = () => {
    if (ran) return;
    ran = true;
    for (const block of document.querySelectorAll('script[type="text/x-kwaro-after-first-paint"]')) {
      const script = document.createElement("script");
      script.text = block.text;
      block.replaceWith(script);
    }
  };
  // A frame whose rendering starts with the section after the form in the
  // document shows the whole form; the task after it runs once it is painted.
  const watchTheFrames = () =>
    requestAnimationFrame(() => {
      if (document.getElementById("document")) setTimeout(() => { formPainted = true; }, 0);
      else watchTheFrames();
    });
  watchTheFrames();
  document.addEventListener("DOMContentLoaded", () => {
    if (formPainted) return runTheScripts();
    requestAnimationFrame(() => setTimeout(runTheScripts, 0));
    setTimeout(runTheScripts, 100);
  });
})();
