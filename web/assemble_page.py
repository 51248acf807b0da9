#!/usr/bin/env python3
"""Puts the web page together as one HTML file: the template with its style,
the core's module (its glue, and its WebAssembly as the text of a data
block the glue's wrapper decodes: web/embedded_core.py) and the page's
script written into it (several style and script files each
joined into one, in the order given), the style and the script made small
(web/page_minifier.py), and the maker's mark as the page's own icon and
brand picture, a data: address, so that no browser asks the server for /favicon.ico. The core's
script and the page's go in as data blocks that the early script runs once
the first screen is painted (web/page/early.js). The
Content-Security-Policy allows exactly these three scripts (the
WebAssembly's data block is never run) and this one style,
by their SHA-256, WebAssembly and data: pictures; nothing may be fetched,
sent or framed."""

import argparse
import base64
import hashlib
import html
import re
import urllib.parse

from embedded_core import core_script
from page_minifier import minify_script, minify_style


def digest(text: str) -> str:
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("template", "early", "core", "icon", "title", "version", "output"):
        parser.add_argument("--" + name, required=True)
    # Each of its own job, joined into the page's one script and one style.
    for name in ("style", "script"):
        parser.add_argument("--" + name, required=True, action="append")
    # The module's WebAssembly, which goes into the core's script after its
    # glue (--core) deflated by zopfli, and the closure compiler the page's
    # script goes through.
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--zopfli", required=True)
    parser.add_argument("--closure-compiler", required=True)
    args = parser.parse_args()

    def read(path: str) -> str:
        with open(path, encoding="utf-8") as file:
            return file.read()

    style = "\n".join(read(path) for path in args.style)
    script = "\n".join(read(path) for path in args.script)
    early = read(args.early)
    core = read(args.core)
    # The drawing without its comment, on one line, as a data: address.
    drawing = " ".join(re.sub(r"<!--.*?-->", "", read(args.icon), flags=re.S).split())
    icon = "data:image/svg+xml," + urllib.parse.quote(drawing, safe=" =:/\"'")
    with open(args.wasm, "rb") as file:
        core, wasm_text = core_script(core, file.read(), args.zopfli)
    style = minify_style(style)
    script = minify_script(script, args.closure_compiler)
    early = minify_script(early, args.closure_compiler)
    for name, text in (("early", early), ("script", script), ("core", core)):
        if "</script" in text.lower():
            raise SystemExit(f"the {name} holds '</script', which would end its element early")
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {digest(early)} {digest(core)} {digest(script)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    values = {
        "POLICY": html.escape(policy, quote=True),
        "TITLE": html.escape(args.title),
        "VERSION": html.escape(args.version),
        "STYLE": style,
        "EARLY": early,
        "CORE": core,
        "SCRIPT": script,
        "WASM": wasm_text,
        "ICON": html.escape(icon, quote=True),
    }
    page = read(args.template)
    missing = [key for key in values if f"@{key}@" not in page]
    if missing:
        raise SystemExit(f"the template lacks @{missing[0]}@")
    # One pass, so that nothing put in is read as a placeholder again.
    page = re.sub(r"@(POLICY|TITLE|VERSION|STYLE|EARLY|CORE|SCRIPT|WASM|ICON)@", lambda match: values[match.group(1)], page)
    with open(args.output, "w", encoding="utf-8", newline="\n") as file:
        file.write(page)


if __name__ == "__main__":
    main()
