"""What the page's assembly does to what it puts in: the WebAssembly deflated,
as the base64 text of a data block the page inflates (web/embedded_core.py), decoded by
the page's own decoder under Node.js where it is installed, and the style's stripper
(web/page_minifier.py), which must never change what the style means."""
import json
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "web"))
import embedded_core  # noqa: E402
import page_minifier  # noqa: E402

# The module's magic first, every byte value, some many times over, and
# markup that would end or open something in the page.
WASM = b"\0asm\1\0\0\0" + bytes(range(256)) + bytes([0, 1, 0x20, 0x41, 0x22, 0x3C, 0x5C, 0xFF] * 40) + b"</script<!--"
GLUE = "var KwaroCore=(()=>function(m={}){return Promise.resolve(m.wasmBinary)})();\n"


class EmbeddedCore(unittest.TestCase):
    def test_the_text_is_plain_base64_and_decodes_to_the_bytes(self):
        text = embedded_core.encode(WASM)
        self.assertRegex(text, r"\A[A-Za-z0-9+/]*={0,2}\Z")  # no "<": nothing ends the data block
        self.assertLess(len(text), len(WASM), "deflated")
        self.assertEqual(embedded_core.decode(text), WASM)
        self.assertEqual(embedded_core.encode(WASM), text, "one module, one text")

    def test_the_pages_decoder_gives_the_factory_the_bytes(self):
        node = shutil.which("node") or shutil.which("nodejs")
        if not node:
            self.skipTest("no Node.js on this machine")
        script, text = embedded_core.core_script(GLUE, WASM)
        # The page's document, as far as the decoder asks it: the data block's text.
        document = "var document={getElementById:i=>i===%s?{textContent:%s}:null};" % (
            json.dumps(embedded_core.ELEMENT_ID), json.dumps(text))
        run = subprocess.run([node, "-e", document + script + ";KwaroCore().then(b=>console.log(JSON.stringify([...b])))"],
                             capture_output=True, text=True, check=True)
        self.assertEqual(bytes(json.loads(run.stdout)), WASM)

    def test_refuses_what_it_cannot_embed(self):
        for glue, wasm in ((GLUE, b"MZ" + WASM), ("var KwaroCore=function(){};", WASM),
                           ("var Other=function(m){m.wasmBinary};", WASM)):
            with self.subTest(glue=glue, wasm=wasm[:4]), self.assertRaises(SystemExit):
                embedded_core.core_script(glue, wasm)
        with self.subTest("no zopfli"), self.assertRaises(SystemExit):
            embedded_core.core_script(GLUE, WASM, "/nonexistent/zopfli")


class StyleStripper(unittest.TestCase):
    CASES = [
        ("comments and runs of whitespace", "/* a */ .a  >  b {\n  color : red ;\n}\n", ".a>b{color :red}"),
        ("a descendant's pseudo-class keeps its space", ".menu :focus-visible { outline: 0 }", ".menu :focus-visible{outline:0}"),
        ("strings kept as written", 'a { font-family: "A  B;}", x; content: \'/* */\' }',
         'a{font-family:"A  B;}",x;content:\'/* */\'}'),
        ("spaces inside values and queries kept", "@media (max-width: 40rem) and (hover: none) {\n"
         "  .a { margin: 0 auto; width: calc(1px + 2px); } }", "@media (max-width:40rem) and (hover:none)"
         "{.a{margin:0 auto;width:calc(1px + 2px)}}"),
        ("a comment between words is a space", "a/**/b{x:1px/**/2px}", "a b{x:1px 2px}"),
    ]

    def test_cases(self):
        for name, style, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(page_minifier.minify_style(style), expected)

    def test_refuses_an_unclosed_comment(self):
        with self.assertRaises(SystemExit):
            page_minifier.minify_style("a { color: red } /* the rest")


if __name__ == "__main__":
    unittest.main()
