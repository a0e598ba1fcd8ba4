#!/usr/bin/env python3
"""The characters the game can show, for cutting the fonts a page ships down to them.

Every printable ASCII character (digits, punctuation and Latin letters: numbers, clocks and the
English texts that code puts together), every character of every string in the content's JSON
files (the string tables, the texts that scenes and forms carry), and every character beyond ASCII
in a string literal of the code (such as the close mark of the ad overlay), literal or escaped.
Written as one code point a line ("U+00D7"), as pyftsubset --unicodes-file reads them.

    font_glyphs.py --content content --code engine framework ... --out glyphs.txt
"""

import argparse
import json
import pathlib
import re
import sys

CODE_SUFFIXES = {".cpp", ".h"}
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def json_strings(value, found):
    if isinstance(value, str):
        found.update(value)
    elif isinstance(value, dict):
        for key, item in value.items():
            found.update(key)
            json_strings(item, found)
    elif isinstance(value, list):
        for item in value:
            json_strings(item, found)


def string_literals(text):
    """The bodies of the string and character literals of C++ source, comments left out."""
    literals = []
    i = 0
    n = len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif text[i] == '"' and i > 0 and text[i - 1] == "R":
            open_paren = text.find("(", i)
            delimiter = ")" + text[i + 1:open_paren] + '"'
            end = text.find(delimiter, open_paren)
            end = n if end < 0 else end
            literals.append(text[open_paren + 1:end])
            i = end + len(delimiter)
        elif text[i] in "\"'":
            quote = text[i]
            j = i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            literals.append(text[i + 1:j])
            i = j + 1
        else:
            i += 1
    return literals


def code_characters(literal):
    found = {c for c in literal if ord(c) > 0x7E}
    for short, long in ESCAPE.findall(literal):
        found.add(chr(int(short or long, 16)))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, type=pathlib.Path)
    parser.add_argument("--code", nargs="+", default=[], type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    characters = {chr(c) for c in range(0x20, 0x7F)}
    for file in sorted(args.content.rglob("*.json")):
        try:
            json_strings(json.loads(file.read_text(encoding="utf-8")), characters)
        except (ValueError, UnicodeDecodeError) as error:
            sys.exit(f"font_glyphs: {file}: {error}")
    for folder in args.code:
        for file in sorted(folder.rglob("*")):
            if file.suffix in CODE_SUFFIXES:
                for literal in string_literals(file.read_text(encoding="utf-8")):
                    characters |= code_characters(literal)
    # Line breaks and other controls are no glyphs.
    shown = sorted(c for c in characters if ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text("".join(f"U+{ord(c):04X}\n" for c in shown))


if __name__ == "__main__":
    main()
