// The page's first script, run before its form is read. The form paints
// before the page's script is there (calculator.js), and a click on it in
// that time would be lost: the clicks are noted here, and the script makes
// those on the product selectors and the menu again once it has taken them
// over.
"use strict";
globalThis.kwaroEarlyClicks = [];
document.addEventListener("click", (event) => globalThis.kwaroEarlyClicks?.push(event.target), true);
