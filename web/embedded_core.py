"""The core's script of the page: the module's glue, then its WebAssembly
as one JavaScript string, handed to the glue as its wasmBinary when the
page asks for the core.

Base64 would do, but gzip packs it poorly (six bits a character, where the
WebAssembly's bytes are far from evenly spread). Here every byte is one
character: the byte values ranked by how often they occur in this module,
the 92 most frequent written as the printable ASCII characters other than
the quote, the backslash and "<" (so that the string needs no escape and
the script can never hold "</script" or "<!--"), the rest as characters
from U+015C up, two bytes each in UTF-8. A table of the 256 values by rank
travels with the string. gzip then packs the page's WebAssembly nearly as
well as the raw file."""

from collections import Counter

# The characters of the first 92 ranks, in this order; the decoder below
# computes the same positions from a character's code.
_PLAIN = [code for code in range(0x20, 0x7F) if chr(code) not in '"\\<']
_WIDE = 0x100  # rank r >= 92 is written as U+0100 + r

# Calls the glue's factory with the bytes, decoded at the first call, not
# while the page is still being parsed. c > 255: a rank written wide;
# otherwise the position of c among the plain characters.
_DECODER = """
KwaroCore=(factory=>(options={})=>{const text="@TEXT@",ranked="@RANKED@",bytes=new Uint8Array(text.length);\
for(let i=0,c;i<text.length;i++)c=text.charCodeAt(i),\
bytes[i]=ranked.charCodeAt(c>255?c-256:c-32-(c>34)-(c>60)-(c>92))&255;\
return factory({wasmBinary:bytes,...options})})(KwaroCore);
"""


def _character(value: int) -> str:
    """A value 0..255 as itself where that is safe in the string, or else
    as U+0100 + value (the decoder keeps its low eight bits)."""
    return chr(value) if value in _PLAIN else chr(_WIDE + value)


def encode(wasm: bytes) -> tuple[str, str]:
    """The WebAssembly as the string of ranks and the table of the byte
    values by rank. Ties in frequency go to the lower value, so one module
    always gives one text."""
    counts = Counter(wasm)
    by_rank = sorted(range(256), key=lambda value: (-counts[value], value))
    rank_of = {value: rank for rank, value in enumerate(by_rank)}
    symbols = [chr(_PLAIN[rank]) if rank < len(_PLAIN) else chr(_WIDE + rank) for rank in range(256)]
    text = "".join(symbols[rank_of[value]] for value in wasm)
    ranked = "".join(_character(value) for value in by_rank)
    return text, ranked


def decode(text: str, ranked: str) -> bytes:
    """What the page's decoder computes, for the build's own check."""
    def rank(code: int) -> int:
        return code - _WIDE if code > 255 else code - 32 - (code > 34) - (code > 60) - (code > 92)
    return bytes(ord(ranked[rank(ord(character))]) & 255 for character in text)


def core_script(glue: str, wasm: bytes) -> str:
    """The glue with the WebAssembly after it. Fails when the glue is not
    the factory this expects, or the bytes would not come back whole."""
    if not wasm.startswith(b"\0asm"):
        raise SystemExit("the core's WebAssembly does not start as WebAssembly does")
    if "var KwaroCore" not in glue or "wasmBinary" not in glue:
        raise SystemExit("the core's glue is not a KwaroCore factory taking a wasmBinary "
                         "(linked with -sMODULARIZE, -sEXPORT_NAME=KwaroCore and wasmBinary "
                         "in -sINCOMING_MODULE_JS_API?)")
    text, ranked = encode(wasm)
    if decode(text, ranked) != wasm:
        raise SystemExit("the WebAssembly's text does not decode to the WebAssembly")
    return glue.rstrip("\n") + _DECODER.replace("@TEXT@", text).replace("@RANKED@", ranked)
