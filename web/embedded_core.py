"""The core's WebAssembly in the page: its bytes as the text of a data
block, <script type="application/octet-stream" id="kwaro-wasm">, which the
browser keeps as text and never runs (so it needs no hash in the page's
Content-Security-Policy, and costs no script compile before the first
paint), and after the module's glue a wrapper that reads and decodes that
text into the glue's wasmBinary when the page first asks for the core.

Base64 would do, but gzip packs it poorly (six bits a character, where the
WebAssembly's bytes are far from evenly spread). Here every byte is one
character: the byte values ranked by how often they occur in this module,
the 125 most frequent written as the ASCII characters a data block keeps
as they are (all but NUL, which the parser turns into U+FFFD, the carriage
return, which it turns into a line feed, and "<", so that the text can
never hold "</script" or "<!--"), the rest as characters from U+017D up,
two bytes each in UTF-8. The table of the 256 values by rank is a string
in the wrapper, written with the printable ASCII characters other than the
quote, the backslash and "<", and U+0100 + value for the rest. gzip then
packs the page's WebAssembly nearly as well as the raw file."""

from collections import Counter

# The data block's characters of the first 125 ranks, in this order; the
# decoder below computes the same positions from a character's code.
_PLAIN = [code for code in range(0x01, 0x80) if code not in (0x0D, 0x3C)]
_WIDE = 0x100  # rank r >= 125 is written as U+0100 + r
# The characters the table may hold as themselves, inside a JS string.
_TABLE_PLAIN = {code for code in range(0x20, 0x7F) if chr(code) not in '"\\<'}

ELEMENT_ID = "kwaro-wasm"

# Calls the glue's factory with the bytes, decoded at the first call, not
# while the page is still being parsed. c > 255: a rank written wide;
# otherwise the position of c among the plain characters. A table value
# above 255 is U+0100 + the value: its low eight bits.
_DECODER = """
KwaroCore=(factory=>(options={})=>{const text=document.getElementById("@ID@").textContent,ranked="@RANKED@",bytes=new Uint8Array(text.length);\
for(let i=0,c;i<text.length;i++)c=text.charCodeAt(i),\
bytes[i]=ranked.charCodeAt(c>255?c-256:c-1-(c>13)-(c>60))&255;\
return factory({wasmBinary:bytes,...options})})(KwaroCore);
"""


def _table_character(value: int) -> str:
    """A value 0..255 as itself where that is safe in the table's string,
    or else as U+0100 + value (the decoder keeps its low eight bits)."""
    return chr(value) if value in _TABLE_PLAIN else chr(_WIDE + value)


def encode(wasm: bytes) -> tuple[str, str]:
    """The WebAssembly as the data block's text of ranks and the table of
    the byte values by rank. Ties in frequency go to the lower value, so
    one module always gives one text."""
    counts = Counter(wasm)
    by_rank = sorted(range(256), key=lambda value: (-counts[value], value))
    rank_of = {value: rank for rank, value in enumerate(by_rank)}
    symbols = [chr(_PLAIN[rank]) if rank < len(_PLAIN) else chr(_WIDE + rank) for rank in range(256)]
    text = "".join(symbols[rank_of[value]] for value in wasm)
    ranked = "".join(_table_character(value) for value in by_rank)
    return text, ranked


def decode(text: str, ranked: str) -> bytes:
    """What the page's decoder computes, for the build's own check."""
    def rank(code: int) -> int:
        return code - _WIDE if code > 255 else code - 1 - (code > 13) - (code > 60)
    return bytes(ord(ranked[rank(ord(character))]) & 255 for character in text)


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
    text, ranked = encode(wasm)
    if decode(text, ranked) != wasm:
        raise SystemExit("the WebAssembly's text does not decode to the WebAssembly")
    if "<" in text or "\0" in text or "\r" in text:
        raise SystemExit("the WebAssembly's text holds a character a data block does not keep")
    script = glue.rstrip("\n") + _DECODER.replace("@ID@", ELEMENT_ID).replace("@RANKED@", ranked)
    return script, text
