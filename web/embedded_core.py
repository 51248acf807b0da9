"""The core's WebAssembly in the page: its bytes deflated and in base64,
the text of a data block, <script type="application/octet-stream"
id="kwaro-wasm">, which the browser keeps as text and never runs (so it
needs no hash in the page's Content-Security-Policy and costs no script
compile before the first paint); after the module's glue, a wrapper that
reads that text, inflates it with the browser's own
DecompressionStream("deflate-raw") and gives the bytes to the glue as its
wasmBinary, when the page first asks for the core.

Deflated once here by zopfli (Debian's `zopfli`, in the build's root),
which finds a smaller deflate stream than zlib's best (about 2 KB less
for this module), and in base64, which the server's gzip packs back to
nearly those bytes (six bits a character): 1.7 KB less over the wire
(gzip -9) than the bytes undeflated, one character a byte. Base64 holds
no "<", so the text never ends its element early. zopfli's output is fixed
by its version and its number of iterations, so one module in one build
root always gives one text."""

import base64
import os
import subprocess
import tempfile
import zlib

ELEMENT_ID = "kwaro-wasm"

# Calls the glue's factory with the bytes, inflated at the first call, not
# while the page is still being parsed. Nothing is fetched: the Response
# only reads the stream. The characters become bytes in a plain loop:
# Uint8Array.from with a function, a call a byte, took some 20 ms of a
# phone's start.
_DECODER = """
KwaroCore=(factory=>(options={})=>{const text=atob(document.getElementById("@ID@").textContent),\
deflated=new Uint8Array(text.length);for(let i=0;i<text.length;i++)deflated[i]=text.charCodeAt(i);\
return new Response(new Blob([deflated]).stream().pipeThrough(new DecompressionStream("deflate-raw")))\
.arrayBuffer().then(bytes=>factory({wasmBinary:new Uint8Array(bytes),...options}))})(KwaroCore);
"""


# zopfli's own default; more gains a few bytes for many times the time.
ZOPFLI_ITERATIONS = 15


def encode(wasm: bytes, zopfli: str = "zopfli") -> str:
    """The WebAssembly deflated (raw, no zlib header, as deflate-raw
    inflates it) by the zopfli program ZOPFLI, and in base64."""
    # zopfli reads a file by its name, not a pipe.
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "core.wasm")
        with open(path, "wb") as file:
            file.write(wasm)
        try:
            run = subprocess.run([zopfli, "--deflate", f"--i{ZOPFLI_ITERATIONS}", "-c", path],
                                 capture_output=True, check=True)
        except (OSError, subprocess.CalledProcessError) as error:
            raise SystemExit(f"zopfli could not deflate the core's WebAssembly: {error}")
    return base64.b64encode(run.stdout).decode("ascii")


def decode(text: str) -> bytes:
    """What the page's decoder computes, for the build's own check."""
    return zlib.decompress(base64.b64decode(text, validate=True), -15)


def core_script(glue: str, wasm: bytes, zopfli: str = "zopfli") -> tuple[str, str]:
    """The glue with the wrapper after it, and the data block's text.
    Fails when the glue is not the factory this expects, or the bytes
    would not come back whole."""
    if not wasm.startswith(b"\0asm"):
        raise SystemExit("the core's WebAssembly does not start as WebAssembly does")
    if "var KwaroCore" not in glue or "wasmBinary" not in glue:
        raise SystemExit("the core's glue is not a KwaroCore factory taking a wasmBinary "
                         "(linked with -sMODULARIZE, -sEXPORT_NAME=KwaroCore and wasmBinary "
                         "in -sINCOMING_MODULE_JS_API?)")
    text = encode(wasm, zopfli)
    if decode(text) != wasm:
        raise SystemExit("the WebAssembly's text does not decode to the WebAssembly")
    script = glue.rstrip("\n") + _DECODER.replace("@ID@", ELEMENT_ID)
    return script, text
