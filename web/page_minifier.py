"""The page's own script and style made small as they go into the page:
every byte counts on a phone's weak network, and the sources keep their
comments and layout.

- The script through the closure compiler the module's glue already goes
  through (web/closure), SIMPLE: whitespace and comments out, local names
  shortened, nothing global renamed, so what the page's elements and the
  core's module are called stays; the output in UTF-8 (its default escapes
  every Polish letter) and in the language of the input, with no
  polyfills.
- The style by a small stripper of its own: comments out, runs of
  whitespace made one space, and none left around the characters that
  need none ({ } ; , >) or after a colon; quoted strings kept as written."""

import re
import subprocess
import tempfile

# A quoted string, a comment, a run of whitespace, or other text, in CSS.
_CSS_TOKEN = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|/\*.*?\*/|\s+|[^"\'/\s]+|.', re.S)
# The characters beside which no whitespace is needed (and after a colon,
# in a declaration or a media feature, none either).
_CSS_TIGHT = set("{};,>")


def minify_style(style: str) -> str:
    out = []  # the tokens kept, strings as written
    space = False  # whitespace or a comment since the last token kept
    last_is_text = False  # the last token kept is not a string
    for match in _CSS_TOKEN.finditer(style):
        token = match.group(0)
        if token.startswith("/*") or token.isspace():
            space = True
            continue
        if token.startswith(("/*", "*/")) or (token == "/" and style.startswith("/*", match.start())):
            raise SystemExit("the page's style holds an unclosed comment")
        is_string = token[0] in "\"'"
        if not is_string:
            token = re.sub(r";+}", "}", token)
            if token.startswith("}") and last_is_text and out and out[-1].endswith(";"):
                out[-1] = out[-1][:-1]
                if not out[-1]:
                    out.pop()
        if space and out and out[-1][-1] not in _CSS_TIGHT | {":"} and token[0] not in _CSS_TIGHT:
            out.append(" ")
        space = False
        out.append(token)
        last_is_text = not is_string
    return "".join(out)


def minify_script(script: str, compiler: str) -> str:
    with tempfile.NamedTemporaryFile("w", suffix=".js", encoding="utf-8") as source:
        source.write(script)
        source.flush()
        result = subprocess.run(
            [compiler, "--compilation_level", "SIMPLE", "--language_in", "ECMASCRIPT_NEXT",
             "--language_out", "NO_TRANSPILE", "--rewrite_polyfills=false", "--charset", "UTF-8",
             "--emit_use_strict", "--warning_level", "QUIET", "--js", source.name],
            capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0 or not result.stdout.strip():
        raise SystemExit(f"the closure compiler refused the page's script:\n{result.stderr}")
    return result.stdout.rstrip("\n")
