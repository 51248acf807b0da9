// How the page's scripts make an element: its attributes (true: present
// and empty; false, null or undefined: absent), its text and its children.
// Everything is set as an attribute, as the page's HTML holds it, so that an
// element built at load and the same one in the first screen are alike.
// It comes first in the page's script; link.js and calculator.js use it.
"use strict";

globalThis.KwaroElement = function element(tag, attributes, children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (name === "text") made.textContent = value;
    else if (value === true) made.setAttribute(name, "");
    else if (value !== false && value !== null && value !== undefined) made.setAttribute(name, String(value));
  }
  for (const child of children || []) if (child) made.append(child);
  return made;
};
