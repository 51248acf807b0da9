"""The core's WebAssembly in the page: its bytes deflated and in base64,
the text of a data block, <script type="application/octet-stream"
id="kwaro-wasm">, which the browser keeps as text and never runs (so it
needs no hash in the page's Content-Security-Policy and costs no script
compile before the first paint); after the module's glue, a wrapper that
reads that text, inflates it with the browser's own
DecompressionStream("deflate-raw") and gives the bytes to the glue as its
wasmBinary, when the page first asks for the core.

Deflated once here, the bytes are as small as gzip makes them, and the
server's gzip then packs base64's six bits a character back to nearly
those bytes: 1.7 KB less over the wire (gzip -9) than the bytes
undeflated, one character a byte (ranked by frequency, the rare ones as
two bytes of UTF-8). Base64 holds no "<", so the text never ends its element early."""

import base64
import zlib

ELEMENT_ID = "kwaro-wasm"

# Calls the glue's factory with the bytes, inflated at the first call, not
# while the page is still being parsed. Nothing is fetched: the Response
# only reads the stream.
_DECODER = """
KwaroCore=(factory=>(options={})=>new Response(new Blob([Uint8Array.from(atob(\
document.getElementById("@ID@").textContent),c=>c.charCodeAt(0))]).stream()\
.pipeThrough(new DecompressionStream("deflate-raw"))).arrayBuffer()\
.then(bytes=>factory({wasmBinary:new Uint8Array(bytes),...options})))(KwaroCore);
"""


def encode(wasm: bytes) -> str:
    """The WebAssembly deflated (raw, no zlib header, as deflate-raw
    inflates it) and in base64. zlib's output is fixed by its version and
    settings, so one module in one build root always gives one text."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15, 8, zlib.Z_DEFAULT_STRATEGY)
    return base64.b64encode(compressor.compress(wasm) + compressor.flush()).decode("ascii")


def decode(text: str) -> bytes:
    """What the page's decoder computes, for the build's own check."""
    return zlib.decompress(base64.b64decode(text, validate=True), -15)


def core_script(glue: str, wasm: bytes) -> tuple[str, str]:
    """The glue with the wrapper after it, and the data block's text.
    Fails when the glue is not the factory this expects, or the bytes
    would not come back whole."""
    if not wasm.startswith(b"\0asm"):
        raise SystemExit("the core's WebAssembly does not start as WebAssembly does")
    if "var KwaroCore" not in glue or "wasmBinary" not in glue:
        raise SystemExit("the core's glue is not a KwaroCore factory taking a wasmBinary "
                         "(linked with -sMODULARIZE, -sEXPORT_NAME=KwaroCore and wasmBinary "
                         "in -sINCOMING_MODULE_JS_API?)")
    text = encode(wasm)
    if decode(text) != wasm:
        raise SystemExit("the WebAssembly's text does not decode to the WebAssembly")
    script = glue.rstrip("\n") + _DECODER.replace("@ID@", ELEMENT_ID)
    return script, text
